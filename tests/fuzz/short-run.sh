#!/usr/bin/env bash
# One fuzz target's short run: short-run.sh TARGET SECONDS CORPUS SEED_DIR...
# New inputs are kept in CORPUS (so later runs start from them); a crash, a sanitizer report or
# a leak fails the run, and libFuzzer leaves the input as crash-* / leak-* in the working folder.
set -euo pipefail
target="$1" seconds="$2" corpus="$3"
shift 3
mkdir -p "$corpus"
cd "$corpus/.."
exec "$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
  "$corpus" "$@"
