// Headless simulation speed: a whole level of the real content played from a stored winning
// plan (tests/data/solutions/1.plan) from a fresh game state, set-up and level load included,
// as the solver and the level tests play one. The figure that matters is game seconds simulated
// per wall second: how much faster than real time the tools can search and replay.

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/TossLoop.h"
#include "engine/core/Log.h"
#include "sim/PlayPlan.h"
#include "sim/LevelSim.h"

namespace {

void BM_HeadlessLevel(benchmark::State& state) {
  constexpr int kMap = 1;
  std::ifstream in(std::string(PANFLIP_SOLUTIONS_DIR) + "/" + std::to_string(kMap) + ".plan");
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const std::optional<sim::LevelPlan> plan = sim::LevelPlan::Parse(text.str(), &error);
  if (!in || !plan) {
    state.SkipWithError(("the stored plan of map 1: " + (in ? error : std::string("cannot be read"))).c_str());
    return;
  }
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  double gameSeconds = 0, wallSeconds = 0;
  int won = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    double took = 0;
    {
      sim::LevelSim run({.contentDir = bench::ContentDir()});
      const sim::PlanResult r = sim::PlayPlan(run, *plan, {.mapId = kMap});
      took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (!r.loaded) {
        state.SkipWithError(r.error.c_str());
        return;
      }
      gameSeconds += r.seconds;
      won += r.won;
    }
    wallSeconds += took;
    state.SetIterationTime(took);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["game_seconds"] = gameSeconds / n;
  state.counters["won"] = won / n;
  state.counters["times_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
BENCHMARK(BM_HeadlessLevel)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
