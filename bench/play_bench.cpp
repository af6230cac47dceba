// Play without rendering on the map of the real content whose toss keeps the most contacts
// (MostContactsMap), during a real toss:
//   - a whole frame (update, physics, the state checks), budget well under 1 ms; the game runs
//     at 60 fps and a physics step is 0.02 s, so five frames in six take one step
//     (steps_per_frame says how many it took);
//   - one physics step of the game (the world's whole fixed step: transforms pushed, effectors,
//     Box2D, poses pulled, contact events delivered), against the physics limit: one step of a
//     bare Box2D world holding the same bodies (bench/Box2DClone.h), taken at the same moment.
// The two are timed in lockstep, one right after the other, so that the machine's load falls on
// both alike and their ratio is taken step by step within one run. The bare world is a copy of
// the game's, taken again every few steps (it feels no push areas, so it drifts away from the
// game's); its first step after a copy is not timed (Box2D finds its contacts then, the game's
// world already has them), nor is the game's step beside it. Its kinematic bodies move as the
// game's did in the same step. A new round's set-up (the level load) is never inside a timed
// figure.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include <box2d/box2d.h>

#include "bench/Box2DClone.h"
#include "bench/TossLoop.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameHooks.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// Takes the physics world's place in the frame loop: times each of its steps during a toss and,
// beside it, the same step of a bare copy of the world.
class LockstepTimer final : public engine::FrameHooks {
 public:
  static constexpr int kStepsPerCopy = 6;  // the first of them untimed

  // The loop whose toss frames are timed (the set-up of a round is not).
  void Watch(const bench::TossLoop& loop) { loop_ = &loop; }

  void Install(sim::LevelSim& s) {
    physics_ = &engine::PhysicsWorld::Of(s.engine());
    s.engine().RemoveHooks(physics_);
    s.engine().AddHooks(this);
    bare_.reset();
  }

  void FixedStep(float dt) override {
    if (!loop_ || !loop_->inTossFrame()) {
      physics_->FixedStep(dt);
      bare_.reset();
      return;
    }
    const bool paired = bare_ && CopyMatches();
    if (paired) {
      poses_.clear();
      for (const auto& [game, copy] : bare_->kinematic) poses_.push_back({game->GetPosition(), game->GetAngle()});
    }
    const auto gameStart = Clock::now();
    physics_->FixedStep(dt);
    const auto gameEnd = Clock::now();
    // (The step's collision handlers may have removed a body: then the copy starts again.)
    if (!paired || !CopyMatches()) {
      bare_ = bench::CloneWorld(*physics_);
      used_ = 0;
      return;
    }
    // The kinematic bodies' motion over the game's step, as velocities for the copy's.
    motion_.clear();
    for (size_t i = 0; i < bare_->kinematic.size(); ++i) {
      const b2Body* game = bare_->kinematic[i].first;
      motion_.push_back({(1.0f / dt) * (game->GetPosition() - poses_[i].p), (game->GetAngle() - poses_[i].a) / dt});
    }
    const auto bareStart = Clock::now();
    for (size_t i = 0; i < motion_.size(); ++i)
      bench::Box2DClone::Drive(*bare_->kinematic[i].second, motion_[i].p, motion_[i].a);
    bare_->Step();
    const auto bareEnd = Clock::now();
    if (used_ > 0) {
      ++steps_;
      const double game = Seconds(gameEnd - gameStart), bare = Seconds(bareEnd - bareStart);
      gameSeconds_ += game;
      bareSeconds_ += bare;
      if (bare > 0) ratios_.push_back(game / bare);
      contacts_ += physics_->contactCount();
      bareContacts_ += TouchingContacts(*bare_->world);
    }
    if (++used_ == kStepsPerCopy) bare_.reset();
  }

  long steps() const { return steps_; }
  double gameSeconds() const { return gameSeconds_; }
  double bareSeconds() const { return bareSeconds_; }
  double contacts() const { return steps_ ? double(contacts_) / double(steps_) : 0; }
  double bareContacts() const { return steps_ ? double(bareContacts_) / double(steps_) : 0; }
  const std::optional<bench::Box2DClone>& bare() const { return bare_; }
  // The median over the timed pairs of one game step to its bare step: a step that the machine
  // interrupted counts once, however long it took.
  double medianRatio() {
    if (ratios_.empty()) return 0;
    const auto middle = ratios_.begin() + static_cast<std::ptrdiff_t>(ratios_.size() / 2);
    std::nth_element(ratios_.begin(), middle, ratios_.end());
    return *middle;
  }

 private:
  using Clock = std::chrono::steady_clock;
  static double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

  static int TouchingContacts(b2World& world) {
    int n = 0;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) n += c->IsTouching() ? 1 : 0;
    return n;
  }

  // The copy still holds the game's bodies: none made or destroyed since it was taken (the
  // kinematic ones are looked at through their pointers).
  bool CopyMatches() const {
    const b2World& world = physics_->box2d();
    if (world.GetBodyCount() != bare_->bodies) return false;
    size_t kinematic = 0;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
      if (b->GetType() != b2_kinematicBody) continue;
      const auto& list = bare_->kinematic;
      if (std::find_if(list.begin(), list.end(), [b](const auto& k) { return k.first == b; }) == list.end()) return false;
      ++kinematic;
    }
    return kinematic == bare_->kinematic.size();
  }

  struct Pose {
    b2Vec2 p;
    float a;
  };
  const bench::TossLoop* loop_ = nullptr;
  engine::PhysicsWorld* physics_ = nullptr;
  std::optional<bench::Box2DClone> bare_;
  int used_ = 0;
  std::vector<Pose> poses_, motion_;
  std::vector<double> ratios_;
  long steps_ = 0, contacts_ = 0, bareContacts_ = 0;
  double gameSeconds_ = 0, bareSeconds_ = 0;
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
  LockstepTimer timer;
  bench::TossLoop loop({.mapId = bench::MostContactsMap(), .onLevelReady = [&](sim::LevelSim& s) { timer.Install(s); }});
  if (!loop.error().empty()) {
    state.SkipWithError(loop.error().c_str());
    return;
  }
  timer.Watch(loop);
  for (auto _ : state) {
    // Frames until one took a timed pair of steps: each iteration is exactly one step.
    const long before = timer.steps();
    const double gameBefore = timer.gameSeconds();
    while (timer.steps() == before) loop.Frame();
    state.SetIterationTime(timer.gameSeconds() - gameBefore);
  }
  const double steps = static_cast<double>(std::max(1L, timer.steps()));
  state.counters["map"] = bench::MostContactsMap();
  state.counters["contacts"] = timer.contacts();
  state.counters["bare_contacts"] = timer.bareContacts();
  state.counters["bare_us"] = timer.bareSeconds() / steps * 1e6;
  state.counters["ratio"] = timer.medianRatio();
  state.counters["ratio_of_totals"] = timer.bareSeconds() > 0 ? timer.gameSeconds() / timer.bareSeconds() : 0;
  if (const auto& bare = timer.bare()) {
    state.counters["bodies"] = bare->bodies;
    state.counters["fixtures"] = bare->fixtures;
    state.counters["joints"] = bare->joints;
    state.counters["skipped_joints"] = bare->skippedJoints;
  }
}
BENCHMARK(BM_PlayPhysicsStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
