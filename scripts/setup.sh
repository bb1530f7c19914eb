#!/usr/bin/env bash
# Installs what Trazel needs to build, run and test on Debian 12.
# Quick when everything is already there: apt is only called for what is missing.
set -euo pipefail
packages=(
  g++ cmake make pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libasound2-dev zlib1g-dev
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev
  fonts-liberation2 fonts-liberation
  xvfb xauth xdotool imagemagick x11-utils openbox wmctrl
  dpkg-dev file
  lintian appstream desktop-file-utils man-db binutils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
