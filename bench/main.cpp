// The one main of the bench executable; every other file here only registers benchmarks.

#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
