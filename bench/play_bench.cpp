// A frame of play without rendering on the busiest map of the real content (update, physics,
// the free-update state checks), during a real toss, against the physics limit: a bare Box2D
// world holding the same bodies, stepped as the engine steps them. Budget: well under 1 ms a
// frame. The game runs at 60 fps and a physics step is 0.02 s, so five frames in six take one
// step (steps_per_frame says how many it took).
//
// The bare world is a copy of the game's taken every 0.1 s of the toss; the copy is stepped
// once untimed (Box2D finds its contacts on the first step, the game's world already has
// them), then five steps are timed. So the bare figure samples the same moments of the same
// toss as the game's.

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "bench/Box2DClone.h"
#include "bench/TossLoop.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

void BM_PlayFrameNoRender(benchmark::State& state) {
  bench::TossLoop loop({.mapId = bench::BusiestMap()});
  if (!loop.error().empty()) {
    state.SkipWithError(loop.error().c_str());
    return;
  }
  for (auto _ : state) state.SetIterationTime(loop.TimedFrame());
  const engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(loop.sim().engine());
  state.counters["map"] = bench::BusiestMap();
  state.counters["bodies"] = physics ? physics->bodyCount() : 0;
  state.counters["steps_per_frame"] = loop.frames() ? double(loop.physicsSteps()) / double(loop.frames()) : 0;
  state.counters["tosses"] = loop.rounds();
}
BENCHMARK(BM_PlayFrameNoRender)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PlayFrameBareBox2DStep(benchmark::State& state) {
  constexpr int kFramesBetweenCopies = 6;
  constexpr int kStepsPerCopy = 5;
  bench::TossLoop loop({.mapId = bench::BusiestMap()});
  if (!loop.error().empty()) {
    state.SkipWithError(loop.error().c_str());
    return;
  }
  std::optional<bench::Box2DClone> bare;
  int used = kStepsPerCopy;
  for (auto _ : state) {
    if (used == kStepsPerCopy) {
      for (int i = 0; i < kFramesBetweenCopies; ++i) loop.Frame();
      bare = bench::CloneWorld(engine::PhysicsWorld::Of(loop.sim().engine()));
      bare->Step();
      used = 0;
    }
    const auto start = std::chrono::steady_clock::now();
    bare->Step();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    ++used;
  }
  if (bare) {
    state.counters["bodies"] = bare->bodies;
    state.counters["fixtures"] = bare->fixtures;
    state.counters["joints"] = bare->joints;
    state.counters["skipped_joints"] = bare->skippedJoints;
    state.counters["contacts"] = bare->world->GetContactCount();
  }
  state.counters["map"] = bench::BusiestMap();
}
BENCHMARK(BM_PlayFrameBareBox2DStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
