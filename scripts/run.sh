#!/usr/bin/env bash
# Set-up, build, then start Trazel full screen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec build/src/app/trazel
