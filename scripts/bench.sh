#!/usr/bin/env bash
# Builds Release (installing what is missing) and runs every benchmark, then prints one table:
# each figure next to its baseline or budget, their ratio and a verdict.
#   scripts/bench.sh                  everything (several minutes)
#   scripts/bench.sh 'Boot|Save'      only the benchmarks whose name matches the regex
# Each benchmark runs PANFLIP_BENCH_REPETITIONS times (default 5); the table shows the median and
# the spread. PANFLIP_BENCH_BUILD overrides the build folder (default build/release). The raw
# results stay in <build>/bench.json, the benchmarks' own output in <build>/bench.log. The
# machine is shared: the build uses at most 6 jobs, and the benchmarks run one at a time.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PANFLIP_BENCH_BUILD:-$root/build/release}"
filter="${1:-}"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
jobs="$(nproc)"
[ "$jobs" -gt 6 ] && jobs=6
cmake --build "$build" --parallel "$jobs" --target panflip_bench panflip >/dev/null

json="$build/bench.json"
log="$build/bench.log"
args=(--benchmark_out="$json" --benchmark_out_format=json
      --benchmark_repetitions="${PANFLIP_BENCH_REPETITIONS:-5}" --benchmark_min_time=0.2)
[ -n "$filter" ] && args+=(--benchmark_filter="$filter")
if ! "$build/bench/panflip_bench" "${args[@]}" >"$log" 2>&1; then
  tail -n 30 "$log" >&2
  echo "the benchmarks failed; the whole output is in $log" >&2
  exit 1
fi
python3 "$root/bench/table.py" "$json"
