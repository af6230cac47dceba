#!/usr/bin/env bash
# Installs what is missing, configures and builds. Usage: scripts/build.sh [Release|Debug]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
type="${1:-Release}"
build="$root/build/${type,,}"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
jobs="$(nproc)"
cmake --build "$build" --parallel "$jobs"
