#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Set-up, build, then the whole test suite: unit, window and end-to-end tests
# on the Release build, then all of them again under AddressSanitizer and
# UndefinedBehaviorSanitizer (leaks included).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# scripts/run.sh may have configured build/ without them.
scripts/build.sh -DTRAZEL_BENCH=ON
(cd build && ctest --output-on-failure -j2 --timeout 600)

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTRAZEL_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-O1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" >/dev/null
cmake --build build-asan -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The package test would only pack the instrumented program again.
(cd build-asan && ctest --output-on-failure -j2 --timeout 900 -E '^e2e\.test_installation$')
echo "All tests passed."
