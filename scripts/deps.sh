#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
# As root it runs apt-get; otherwise it prints the install line and stops.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev
  libocct-visualization-dev libocct-data-exchange-dev libocct-ocaf-dev libtbb-dev
  qt6-base-dev libgl-dev libx11-dev libxcb1-dev
  libfreetype-dev libfontconfig-dev fonts-liberation2 fonts-texgyre
  zlib1g-dev libminizip-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri x11-apps
  locales librecad-data occt-misc unzip zip python3 python3-ezdxf
  netpbm file libcoin-dev
)
# clang and its libFuzzer runtime only for the fuzz targets.
PACKAGES+=(clang libclang-rt-14-dev)
# clang-format for the test that the sources keep the tree's format.
PACKAGES+=(clang-format)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}"
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
