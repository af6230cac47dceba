// Play without rendering on the map of the real content whose toss keeps the most contacts
// (MostContactsMap), during a real toss:
//   - a whole frame (update, physics, the state checks), budget well under 1 ms; the game runs
//     at 60 fps and a physics step is 0.02 s, so five frames in six take one step
//     (steps_per_frame says how many it took);
//   - one physics step of the game (the world's whole fixed step: transforms pushed, effectors,
//     Box2D, poses pulled, contact events delivered), against
//   - the physics limit: one step of a bare Box2D world holding the same bodies.
// The bare world is a copy of the game's taken every 0.1 s of the toss; the copy is stepped
// once untimed (Box2D finds its contacts on the first step, the game's world already has
// them), then five steps are timed. So the bare figure samples the same moments of the same
// toss as the game's. A new round's set-up (the level load) is never inside a timed figure.

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <utility>

#include "bench/Box2DClone.h"
#include "bench/TossLoop.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameHooks.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// Takes the physics world's place in the frame loop and times each of its steps.
class StepTimer final : public engine::FrameHooks {
 public:
  void Install(sim::LevelSim& s) {
    physics_ = &engine::PhysicsWorld::Of(s.engine());
    s.engine().RemoveHooks(physics_);
    s.engine().AddHooks(this);
  }
  void FixedStep(float dt) override {
    const auto start = std::chrono::steady_clock::now();
    physics_->FixedStep(dt);
    seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++steps_;
  }
  // The steps timed since the last call, and their total wall time.
  std::pair<int, double> Take() { return {std::exchange(steps_, 0), std::exchange(seconds_, 0.0)}; }

 private:
  engine::PhysicsWorld* physics_ = nullptr;
  int steps_ = 0;
  double seconds_ = 0;
};

void BM_PlayFrameNoRender(benchmark::State& state) {
  bench::TossLoop loop({.mapId = bench::MostContactsMap()});
  if (!loop.error().empty()) {
    state.SkipWithError(loop.error().c_str());
    return;
  }
  for (auto _ : state) state.SetIterationTime(loop.TimedFrame());
  const engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(loop.sim().engine());
  state.counters["map"] = bench::MostContactsMap();
  state.counters["bodies"] = physics ? physics->bodyCount() : 0;
  state.counters["steps_per_frame"] = loop.frames() ? double(loop.physicsSteps()) / double(loop.frames()) : 0;
  state.counters["tosses"] = loop.rounds();
}
BENCHMARK(BM_PlayFrameNoRender)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PlayPhysicsStep(benchmark::State& state) {
  StepTimer timer;
  bench::TossLoop loop({.mapId = bench::MostContactsMap(), .onLevelReady = [&](sim::LevelSim& s) { timer.Install(s); }});
  if (!loop.error().empty()) {
    state.SkipWithError(loop.error().c_str());
    return;
  }
  long contacts = 0, samples = 0;
  for (auto _ : state) {
    // Frames until one took a step: each iteration is exactly one step.
    std::pair<int, double> timed{0, 0.0};
    while (timed.first == 0) {
      loop.Frame();
      timed = timer.Take();
    }
    state.SetIterationTime(timed.second / timed.first);
    contacts += engine::PhysicsWorld::Of(loop.sim().engine()).contactCount();
    ++samples;
  }
  state.counters["map"] = bench::MostContactsMap();
  state.counters["contacts"] = samples ? double(contacts) / double(samples) : 0;
}
BENCHMARK(BM_PlayPhysicsStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PlayFrameBareBox2DStep(benchmark::State& state) {
  constexpr int kFramesBetweenCopies = 6;
  constexpr int kStepsPerCopy = 5;
  bench::TossLoop loop({.mapId = bench::MostContactsMap()});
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
  state.counters["map"] = bench::MostContactsMap();
}
BENCHMARK(BM_PlayFrameBareBox2DStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
