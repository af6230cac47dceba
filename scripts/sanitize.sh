#!/usr/bin/env bash
# The whole test suite built with clang under AddressSanitizer and UndefinedBehaviorSanitizer,
# with the fuzz targets and their short runs, in build/sanitize. A use after free, a leak,
# undefined behaviour or a fuzz crash fails it. Usage: scripts/sanitize.sh [ctest arguments]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/sanitize"
"$root/scripts/install-deps.sh"
# -O1 -g1: the usual level for sanitizer runs, and quick to build on small machines.
flags="-O1 -g1 -DNDEBUG"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
  -DPANFLIP_SANITIZE=ON -DPANFLIP_FUZZ=ON -DPANFLIP_BUILD_BENCH=OFF >/dev/null
jobs="$(nproc)"
cmake --build "$build" --parallel "$jobs"
cd "$build"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --output-on-failure --parallel "$jobs" "$@"
