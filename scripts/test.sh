#!/usr/bin/env bash
# Set-up, build, then the whole test suite: unit, window and end-to-end tests
# on the Release build, then the pure parts again under ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
(cd build && ctest --output-on-failure -j2 --timeout 600)

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTRAZEL_WITH_QT=OFF -DTRAZEL_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-O1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" >/dev/null
cmake --build build-asan -j"$(nproc)"
(cd build-asan && ctest --output-on-failure -j2 --timeout 900)
echo "All tests passed."
