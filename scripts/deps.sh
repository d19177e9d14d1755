#!/usr/bin/env bash
# Installs the Debian packages Hoofmark needs to build, run and test.
# Only what is missing is installed, so a second run is quick.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-charts-dev libqt6opengl6-dev
  libgl-dev libsqlite3-dev libkainjow-mustache-dev
  libbenchmark-dev
  fonts-dejavu-core fontconfig
  libpoppler-qt6-dev qt6-image-formats-plugins
  xvfb xauth imagemagick poppler-utils
  desktop-file-utils appstream dpkg-dev
  clang-format
  qt6-l10n-tools qt6-translations-l10n
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
