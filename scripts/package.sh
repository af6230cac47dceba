#!/usr/bin/env bash
# Builds the Debian package build/package/panflip_<version>_<arch>.deb (installing what is
# missing first) in a build folder of its own: the executable goes to /usr/games as Debian asks
# of games, the runtime dependencies are computed from the binary, and lintian must report no
# errors.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/package"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPANFLIP_INSTALL_BINDIR=games \
      -DPANFLIP_BUILD_TESTS=OFF -DPANFLIP_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"
cd "$build"
rm -f panflip_*.deb
cpack -G DEB
deb="$(ls panflip_*.deb)"
# Errors fail the script; warnings and notes are shown.
lintian --fail-on error "$deb"
echo "$build/$deb"
