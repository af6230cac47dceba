#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using physics_test::MakeBall;
using physics_test::MakeGround;

class PhysicsQueryTest : public testing_support::EngineFixture {
 protected:
  BoxCollider2D* MakeBox(const char* name, Vec2 at, Vec2 size, int layer, bool trigger = false) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(layer);
    o->transform().SetPosition(Vec3(at));
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return box;
  }
  // Sorted, so the order in which a query reports colliders does not matter; expected lists must
  // therefore be written alphabetically.
  static std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> names;
    for (Collider2D* c : colliders) names.push_back(c->gameObject().name());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(PhysicsQueryTest, OverlapBoxTurnsTheBoxAndFiltersByLayerMask) {
  // A unit square of meat (layer 7) at (2, 0), a wall (layer 0) at (0, 2).
  MakeBox("Meat", {2, 0}, {1, 1}, 7);
  MakeBox("Wall", {0, 2}, {1, 1}, 0);
  PhysicsWorld& world = PhysicsWorld::Current();
  const uint32_t meatMask = LayerBit(7);

  struct Case {
    const char* name;
    Vec2 size;
    float angle;
    uint32_t mask;
    std::vector<std::string> expected;
  };
  // A 4 × 0.2 plank at the origin reaches x = 2 lying flat, y = 2 standing up, and neither at
  // 45°: only the turn decides what it touches.
  const Case cases[] = {
      {"flat, every layer", {4, 0.2f}, 0, kAllLayers, {"Meat"}},
      {"upright, every layer", {4, 0.2f}, 90, kAllLayers, {"Wall"}},
      {"diagonal", {4, 0.2f}, 45, kAllLayers, {}},
      {"upright, meat only", {4, 0.2f}, 90, meatMask, {}},
      {"big, meat only", {6, 6}, 30, meatMask, {"Meat"}},
      {"big, every layer", {6, 6}, 30, kAllLayers, {"Meat", "Wall"}},
  };
  // At 45° the plank's corners reach about 2 · 0.707 + 0.1 · 0.707 = 1.49 on either axis, just
  // short of 1.5 where both squares begin. The single-result query must find something exactly
  // when the list is not empty.
  for (const Case& c : cases) {
    EXPECT_EQ(Names(world.OverlapBoxAll({0, 0}, c.size, c.angle, c.mask)), c.expected) << c.name;
    EXPECT_EQ(world.OverlapBox({0, 0}, c.size, c.angle, c.mask) != nullptr, !c.expected.empty()) << c.name;
  }
}

TEST_F(PhysicsQueryTest, QueriesSeeMovedStaticCollidersAndTheScaleOfTheirObjects) {
  BoxCollider2D* box = MakeBox("Box", {0, 0}, {1, 1}, 0);
  PhysicsWorld& world = PhysicsWorld::Current();
  EXPECT_EQ(world.OverlapPoint({0.4f, 0}), box);
  EXPECT_EQ(world.OverlapPoint({0.9f, 0}), nullptr);
  // The box spanned -0.5..0.5 on both axes; now x spans -1..1, so 0.9 lies inside along x but
  // still outside along y.
  box->transform().SetLocalScale({2, 1, 1});  // twice as wide, not taller
  EXPECT_EQ(world.OverlapPoint({0.9f, 0}), box);
  EXPECT_EQ(world.OverlapPoint({0, 0.9f}), nullptr);
  box->transform().SetPosition({10, 0, 0});
  EXPECT_EQ(world.OverlapPoint({10.9f, 0}), box);
  EXPECT_EQ(world.OverlapPoint({0, 0}), nullptr);
}

TEST_F(PhysicsQueryTest, ACollidersShapeFollowsEveryChangeUpItsChainAfterItSettled) {
  // A unit box two levels below a root; the world has stepped with it, so it is "settled" and
  // the steps skip it until something on its chain changes.
  GameObject* root = GameObject::Create("Root");
  GameObject* holder = GameObject::Create("Holder", root);
  BoxCollider2D* box = MakeBox("Box", {0, 0}, {1, 1}, 0);
  box->gameObject().SetParent(holder);
  PhysicsWorld& world = PhysicsWorld::Current();
  Step(3);
  const auto at = [&](Vec2 p) { return world.OverlapPoint(p) == box; };
  ASSERT_TRUE(at({0.4f, 0}));

  root->transform().SetPosition({5, 0, 0});
  EXPECT_TRUE(at({5.4f, 0})) << "the root moved";
  EXPECT_FALSE(at({0, 0}));

  holder->transform().SetLocalScale({3, 1, 1});
  Step(1);
  EXPECT_TRUE(at({6.4f, 0})) << "a parent grew";

  // A body on the parent takes the box along; without it the box is static where it stands.
  auto* body = holder->AddComponent<Rigidbody2D>();
  body->SetBodyType(RigidbodyType2D::Kinematic);
  Step(1);
  EXPECT_EQ(box->attachedRigidbody(), body);
  body->SetPosition({20, 0});
  Step(1);
  EXPECT_TRUE(at({21.4f, 0})) << "the body moved";
  GameObject::Destroy(body);
  Step(1);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_TRUE(at({21.4f, 0})) << "static again, where the body left it";

  GameObject* other = GameObject::Create("Other");
  other->transform().SetPosition({-10, 0, 0});
  box->gameObject().SetParent(other, /*worldPositionStays=*/false);
  Step(1);
  EXPECT_TRUE(at({-9.6f, 0})) << "moved under another parent";
  EXPECT_FALSE(at({-9.4f, 0})) << "and has its own size again";
}

TEST_F(PhysicsQueryTest, RaycastFindsTheNearestColliderOnTheMaskAndTriggersCanBeSkipped) {
  MakeBox("Near", {3, 0}, {1, 1}, 1, /*trigger=*/true);
  MakeBox("Far", {6, 0}, {1, 1}, 2);
  PhysicsWorld& world = PhysicsWorld::Current();

  RaycastHit2D hit = world.Raycast({0, 0}, {1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "Near");
  // The box is centred at 3 and 1 wide, so its near face is at 2.5.
  EXPECT_NEAR(hit.distance, 2.5f, 0.02f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);

  EXPECT_EQ(world.Raycast({0, 0}, {1, 0}, 20, LayerBit(2)).collider->gameObject().name(), "Far");
  world.SetQueriesHitTriggers(false);
  EXPECT_EQ(world.Raycast({0, 0}, {1, 0}, 20).collider->gameObject().name(), "Far");
  // With the trigger skipped, the next face is that of "Far" at 5.5, beyond a ray of length 4.
  EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 4));     // too short
  EXPECT_FALSE(world.Raycast({0, 0}, {0, 0}, 20));    // no direction
  EXPECT_EQ(world.OverlapPoint({3, 0}), nullptr);     // the trigger is skipped by points too
}

TEST_F(PhysicsQueryTest, TheLayerMatrixDecidesWhatCollides) {
  PhysicsWorld& world = PhysicsWorld::Current();
  MakeGround(0, 40, /*layer=*/3);
  Rigidbody2D* resting = MakeBall({-5, 0.5f}, 0.5f, 1, "Resting");
  resting->gameObject().SetLayer(7);
  Step(60);
  // The ball must be asleep here, or the fall below would not show that changing the matrix wakes
  // it.
  ASSERT_TRUE(resting->IsSleeping());

  world.SetLayerCollision(7, 3, false);
  EXPECT_FALSE(world.GetLayerCollision(3, 7));
  EXPECT_EQ(world.GetLayerCollisionMask(7), ~LayerBit(3));
  // 30 steps of 0.02 s are 0.6 s of falling, about 1.8 m, which takes the centre from 0.5 to about
  // -1.3.
  Step(30);
  EXPECT_LT(resting->position().y, -1.0f);  // the sleeping ball woke and fell through

  // A body moved onto a layer that collides lands again.
  Rigidbody2D* other = MakeBall({5, 2}, 0.5f, 1, "Other");
  other->gameObject().SetLayer(7);
  // One step on layer 7 first, so the layer changes on a body that is already being simulated.
  Step(1);
  other->gameObject().SetLayer(4);
  Step(60);
  EXPECT_NEAR(other->position().y, 0.5f, 0.02f);
  world.SetLayerCollisionMask(7, kAllLayers);
  EXPECT_TRUE(world.GetLayerCollision(3, 7));
}

}  // namespace
}  // namespace engine
