#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine {
namespace {

// Pose and velocity of every bone after `steps` steps of a fixed scene: a chain of seven
// capsule bones with limited hinges, dropped tilted onto a static box, with a push area under
// one end. Each run uses a fresh engine.
std::vector<float> RunChain(int steps) {
  auto clock = std::make_unique<ManualClock>();
  ManualClock* manual = clock.get();
  Engine engine(EngineDef{.clock = std::move(clock), .seed = 7});
  HeadlessDriver driver(engine, 50, manual);

  physics_test::MakeGround(0, 30);
  GameObject* root = nullptr;
  std::vector<Rigidbody2D*> bones = physics_test::MakeChain({-4, 14}, 7, &root);
  root->transform().SetRotation(-35);
  bones[2]->SetAngularVelocity(120);
  GameObject* area = GameObject::Create("Area");
  area->transform().SetPosition({-6, 1});
  auto* box = area->AddComponent<BoxCollider2D>();
  box->SetSize({3, 2});
  box->SetTrigger(true);
  auto* push = area->AddComponent<AreaEffector2D>();
  push->SetForceAngle(80);
  push->SetForceMagnitude(150);
  driver.Step(steps);

  std::vector<float> state;
  for (Rigidbody2D* b : bones) {
    const Vec2 p = b->position(), v = b->velocity();
    state.insert(state.end(), {p.x, p.y, b->rotation(), v.x, v.y, b->angularVelocity()});
  }
  return state;
}

uint64_t Hash(const std::vector<float>& state) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a over the bit patterns
  for (float f : state) {
    const uint32_t bits = std::bit_cast<uint32_t>(f);
    for (int i = 0; i < 4; ++i) {
      h ^= (bits >> (8 * i)) & 0xffu;
      h *= 1099511628211ull;
    }
  }
  return h;
}

TEST(PhysicsDeterminism, TwoFreshRunsOfTheSameSceneAreBitIdentical) {
  const std::vector<float> first = RunChain(240);
  const std::vector<float> second = RunChain(240);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i)
    EXPECT_EQ(std::bit_cast<uint32_t>(first[i]), std::bit_cast<uint32_t>(second[i])) << "value " << i;
}

// The state of the scene above after 240 steps, as this build computes it (Debian's Box2D 2.4.1
// on x86-64; Debug and Release agree). Replays and the level solver depend on the simulation not
// drifting: a change here means that recorded replays may play out differently. When the change
// is intended (another Box2D build, a change to how the engine feeds it, another platform's math
// library), run
//   panflip_tests --gtest_filter='PhysicsDeterminism.*'
// check that the rest of the physics tests still pass, and paste the hash printed in the failure
// message below.
constexpr uint64_t kChainHash = 0x1a072d1a8e3e7a31ull;

TEST(PhysicsDeterminism, TheWorldsStateHashFollowsEveryBody) {
  const auto hashAfter = [](int steps, float nudge) {
    auto clock = std::make_unique<ManualClock>();
    ManualClock* manual = clock.get();
    Engine engine(EngineDef{.clock = std::move(clock), .seed = 7});
    HeadlessDriver driver(engine, 50, manual);
    physics_test::MakeGround(0, 30);
    std::vector<Rigidbody2D*> bones = physics_test::MakeChain({-4, 14}, 4, nullptr);
    bones[3]->SetAngularVelocity(nudge);
    driver.Step(steps);
    return PhysicsWorld::Of(engine).StateHash();
  };
  EXPECT_EQ(hashAfter(60, 10), hashAfter(60, 10));
  EXPECT_NE(hashAfter(60, 10), hashAfter(61, 10));
  EXPECT_NE(hashAfter(60, 10), hashAfter(60, 10.001f));
}

TEST(PhysicsDeterminism, TheFixedSceneMatchesTheStoredHash) {
  const uint64_t hash = Hash(RunChain(240));
  char printed[32];
  std::snprintf(printed, sizeof printed, "0x%016llxull", static_cast<unsigned long long>(hash));
  EXPECT_EQ(hash, kChainHash) << "state hash of this build: " << printed;
}

}  // namespace
}  // namespace engine
