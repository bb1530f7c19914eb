#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Set-up (what building and running take, no test tools), build, then start
# Trazel full screen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
# The benchmarks need a library that only the tests install.
scripts/build.sh -DTRAZEL_BENCH=OFF
exec build/src/app/trazel
