#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run and test. Only missing packages
# are installed; apt-get runs through sudo when we are not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-wqy-microhei
  libbox2d-dev libopenal-dev libsndfile1-dev
  libprotobuf-dev protobuf-compiler nlohmann-json3-dev libtweeny-dev libcli11-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libwebp-dev
  xvfb xdg-utils python3
  clang libclang-rt-14-dev        # scripts/sanitize.sh: the sanitizers and libFuzzer
  desktop-file-utils appstream lintian dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
