#!/usr/bin/env bash
# Builds (installing what is missing) and runs the whole test suite with ctest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" Release
cd "$root/build/release"
ctest --output-on-failure --parallel "$(nproc)"
