// Physics steps of a level in play: a ten-bone meat chain tumbling on a pan with its row of 20
// push areas (pulsed on as a press does), over a concave polygon floor and a few edges. Each
// iteration is one engine frame at 50 fps, which runs exactly one physics step; the budget for
// a whole frame of play without rendering is well under 1 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace engine;

struct Level {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<HeadlessDriver> driver;
  std::vector<AreaEffector2D*> areas;
  std::vector<Rigidbody2D*> bones;
};

std::unique_ptr<Level> MakeLevel() {
  Log::SetConsoleLevel(LogLevel::Warning);
  auto level = std::make_unique<Level>();
  auto clock = std::make_unique<ManualClock>();
  ManualClock* manual = clock.get();
  level->engine = std::make_unique<Engine>(EngineDef{.clock = std::move(clock)});
  level->driver = std::make_unique<HeadlessDriver>(*level->engine, 50, manual);

  GameObject* floor = GameObject::Create("Floor");
  floor->AddComponent<PolygonCollider2D>()->SetPoints(
      {{-30, -10}, {30, -10}, {30, 10}, {25, 10}, {25, -5}, {5, -6}, {0, -4}, {-5, -6}, {-25, -5}, {-25, 10}, {-30, 10}});
  floor->AddComponent<EdgeCollider2D>()->SetPoints({{-25, 8}, {-15, 2}, {-10, 3}});

  GameObject* pot = GameObject::Create("Pot");
  pot->transform().SetRotation(-10);
  pot->AddComponent<BoxCollider2D>()->SetSize({14, 0.4f});
  GameObject* row = GameObject::Create("PointList", pot);
  for (int i = 0; i < 20; ++i) {
    GameObject* area = GameObject::Create(std::to_string(i), row);
    area->transform().SetLocalPosition({0.7f * static_cast<float>(i) - 7, 0.31f, 0});
    auto* box = area->AddComponent<BoxCollider2D>();
    box->SetSize({0.7f, 2.8f});
    box->SetTrigger(true);
    auto* push = area->AddComponent<AreaEffector2D>();
    push->SetForceAngle(85);
    push->SetForceMagnitude(100.0f * static_cast<float>(i) + 100);
    push->SetColliderMask(LayerBit(7));
    push->SetEnabled(false);
    level->areas.push_back(push);
  }

  GameObject* meat = GameObject::Create("Meat");
  for (int i = 0; i < 10; ++i) {
    GameObject* bone = GameObject::Create("Bone" + std::to_string(i), meat);
    bone->SetLayer(7);
    bone->transform().SetPosition({-5 + 1.9f * static_cast<float>(i), 4});
    bone->AddComponent<CapsuleCollider2D>()->SetSize({1.9f, 1.9f});
    auto* rb = bone->AddComponent<Rigidbody2D>();
    rb->SetMass(4);
    if (!level->bones.empty()) {
      auto* hinge = bone->AddComponent<HingeJoint2D>();
      hinge->SetConnectedBody(level->bones.back());
      hinge->SetAnchor({-0.95f, 0});
      hinge->SetConnectedAnchor({0.95f, 0});
      hinge->SetUseLimits(true);
      hinge->SetLimits({-80, 80});
    }
    level->bones.push_back(rb);
  }
  return level;
}

void BM_LevelFrameWithPhysics(benchmark::State& state) {
  std::unique_ptr<Level> level = MakeLevel();
  int frame = 0;
  for (auto _ : state) {
    // A press every 1.5 s: the row pushes for five steps, keeping the meat awake and tumbling.
    const bool on = frame % 75 < 5;
    for (AreaEffector2D* a : level->areas) a->SetEnabled(on);
    level->driver->Step(1);
    ++frame;
    // A piece that flew off is brought back, as the hand would bring a new one.
    if (level->bones[0]->position().y < -20) {
      for (size_t i = 0; i < level->bones.size(); ++i) {
        level->bones[i]->SetPosition({-5 + 1.9f * static_cast<float>(i), 4});
        level->bones[i]->SetVelocity({});
      }
    }
  }
  state.counters["bodies"] = PhysicsWorld::Current().bodyCount();
}
BENCHMARK(BM_LevelFrameWithPhysics)->Unit(benchmark::kMicrosecond);

void BM_OverlapBoxOnTheMeatLayer(benchmark::State& state) {
  std::unique_ptr<Level> level = MakeLevel();
  level->driver->Step(50);
  PhysicsWorld& world = PhysicsWorld::Current();
  for (auto _ : state) benchmark::DoNotOptimize(world.OverlapBox({0, 0.5f}, {14, 2}, -10, LayerBit(7)));
}
BENCHMARK(BM_OverlapBoxOnTheMeatLayer)->Unit(benchmark::kMicrosecond);

}  // namespace
