#!/usr/bin/env bash
# The one list of Debian packages the game needs to build, run and test.
# Installs what is missing when run as root; otherwise prints the command.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format-14
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libopenal-dev libsndfile1-dev
  nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fonts-noto-cjk-extra fonts-arphic-gkai00mp
  xvfb
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run as root:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
