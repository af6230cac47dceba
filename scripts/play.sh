#!/usr/bin/env bash
# Builds (installing what is missing) and starts the game. Extra arguments go to panflip.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" Release
exec "$root/build/release/app/panflip" "$@"
