#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Trazel needs on Debian 12: with "run", what building and
# running it take (scripts/run.sh); without, the test tools too
# (scripts/test.sh). Quick when everything is there: apt is only called for
# what is missing. Without root or sudo, it names what is missing and the
# command that installs it, and stops.
set -euo pipefail
build_and_run=(
  g++ make cmake pkgconf python3 librsvg2-bin
  libgtest-dev libgmock-dev
  qt6-base-dev qt6-tools-dev qt6-l10n-tools libasound2-dev zlib1g-dev
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev
  qt6-qpa-plugins qt6-wayland qt6-translations-l10n fonts-liberation2 fonts-liberation
)
tests=(
  libbenchmark-dev
  xvfb xauth xdotool imagemagick x11-utils openbox wmctrl weston xwayland
  build-essential debhelper dpkg-dev file binutils
  lintian appstream desktop-file-utils man-db
)
case "${1:-all}" in
  run) packages=("${build_and_run[@]}") ;;
  all) packages=("${build_and_run[@]}" "${tests[@]}") ;;
  *) echo "usage: scripts/setup.sh [run]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0

install=(env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}")
if [[ $(id -u) -eq 0 ]]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "Install them as root (su -), then start again:" >&2
  echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" "${install[@]}"
