#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using physics_test::ContactLog;
using physics_test::MakeBall;
using physics_test::MakeGround;

class PhysicsContactTest : public testing_support::EngineFixture {};

TEST_F(PhysicsContactTest, ABodyDroppedOnTheGroundEntersOnceWithThePositiveImpulseOfTheImpact) {
  GameObject* ground = MakeGround(0);
  auto* groundLog = ground->AddComponent<ContactLog>();
  Rigidbody2D* ball = MakeBall({0, 2.5f}, 0.5f, 4);
  auto* ballLog = ball->gameObject().AddComponent<ContactLog>();
  Step(150);

  ASSERT_EQ(ballLog->Count("enter"), 1);
  ASSERT_EQ(groundLog->Count("enter"), 1);
  EXPECT_EQ(ballLog->Count("exit"), 0);
  const Collision2D& hit = ballLog->entries[0].collision;
  EXPECT_EQ(hit.gameObject.Get(), ground);
  EXPECT_EQ(hit.collider.Get(), ground->GetComponent<Collider2D>());
  EXPECT_EQ(hit.rigidbody.Get(), nullptr);  // the ground is static
  EXPECT_EQ(hit.otherRigidbody.Get(), ball);
  ASSERT_GE(hit.contactCount, 1);
  const ContactPoint2D& first = hit.GetContact(0);
  // Falling 2 m gives about 6.3 m/s; stopping 4 kg takes about 25 N·s.
  EXPECT_GT(first.normalImpulse, 15.0f);
  EXPECT_LT(first.normalImpulse, 40.0f);
  EXPECT_NEAR(first.normal.y, 1.0f, 1e-4f);  // from the ground towards the ball
  EXPECT_NEAR(first.point.y, 0.0f, 0.05f);
  EXPECT_GT(hit.relativeVelocity.y, 5.0f);  // the ground, seen from the falling ball, rises
  // The ground hears the same contact from its side.
  const Collision2D& seen = groundLog->entries[0].collision;
  EXPECT_EQ(seen.gameObject.Get(), &ball->gameObject());
  EXPECT_NEAR(seen.GetContact(0).normal.y, -1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(seen.GetContact(0).normalImpulse, first.normalImpulse);

  // Lifted off: one exit on each side, without contact points.
  ball->SetPosition({0, 5});
  Step(1);
  ASSERT_EQ(ballLog->Count("exit"), 1);
  EXPECT_EQ(groundLog->Count("exit"), 1);
  EXPECT_EQ(ballLog->entries.back().collision.contactCount, 0);
}

TEST_F(PhysicsContactTest, TriggersPairEnterWithExitAndCountWhatIsStillInside) {
  GameObject* area = GameObject::Create("Area");
  auto* box = area->AddComponent<BoxCollider2D>();
  box->SetSize({2, 2});
  box->SetTrigger(true);
  auto* log = area->AddComponent<ContactLog>();
  log->watched = box;
  // Two bodies cross the area from the left, one behind the other, without gravity.
  Rigidbody2D* a = MakeBall({-3, 0}, 0.25f, 1, "A");
  Rigidbody2D* b = MakeBall({-4.5f, 0}, 0.25f, 1, "B");
  auto* aLog = a->gameObject().AddComponent<ContactLog>();
  for (Rigidbody2D* rb : {a, b}) {
    rb->SetGravityScale(0);
    rb->SetVelocity({5, 0});
  }
  Step(100);

  ASSERT_EQ(log->entries.size(), 4u);
  const std::pair<std::string, std::string> expected[] = {
      {"trigger enter", "A"}, {"trigger enter", "B"}, {"trigger exit", "A"}, {"trigger exit", "B"}};
  const int contactsThen[] = {1, 2, 1, 0};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(log->entries[i].what, expected[i].first) << i;
    EXPECT_EQ(log->entries[i].other, expected[i].second) << i;
    EXPECT_EQ(log->entries[i].triggerContacts, contactsThen[i]) << i;
  }
  // The body hears it too, and a trigger never pushes.
  EXPECT_EQ(aLog->Count("trigger enter"), 1);
  EXPECT_EQ(aLog->Count("trigger exit"), 1);
  EXPECT_EQ(aLog->Count("enter"), 0);
  EXPECT_NEAR(a->velocity().x, 5, 1e-5f);
}

// Destroys the other object when hit, or itself, right from the handler.
struct DestroyOnHit : Component {
  bool immediate = false;
  bool self = false;
  void OnCollisionEnter2D(const Collision2D& c) override {
    GameObject* victim = self ? &gameObject() : c.gameObject.Get();
    if (!victim) return;
    if (immediate) GameObject::DestroyImmediate(victim);
    else GameObject::Destroy(victim);
  }
};

TEST_F(PhysicsContactTest, ObjectsDestroyedFromHandlersOrMidFrameLeaveTheSimulation) {
  struct Case {
    const char* name;
    bool immediate, self;
  };
  // (Destroying one's own object at once from its own hook is a misuse the engine forbids.)
  for (const Case c : {Case{"deferred other", false, false}, Case{"immediate other", true, false},
                       Case{"deferred self", false, true}}) {
    GameObject* ground = MakeGround(0);
    auto* killer = ground->AddComponent<DestroyOnHit>();
    killer->immediate = c.immediate;
    killer->self = c.self;
    // Two balls land in the same step: the handler runs while the second contact is still to
    // be delivered.
    Rigidbody2D* left = MakeBall({-2, 1}, 0.5f, 1, "Left");
    Ref<GameObject> leftRef = &left->gameObject();
    Ref<GameObject> rightRef = &MakeBall({2, 1}, 0.5f, 1, "Right")->gameObject();
    Ref<GameObject> groundRef = ground;
    Step(60);
    if (c.self) {
      EXPECT_FALSE(groundRef) << c.name;
      EXPECT_TRUE(leftRef && rightRef) << c.name;
      // With the ground gone the balls fall.
      EXPECT_LT(leftRef->transform().position().y, 0) << c.name;
    } else {
      EXPECT_FALSE(leftRef) << c.name;
      EXPECT_FALSE(rightRef) << c.name;
    }
    for (Ref<GameObject> r : {leftRef, rightRef, groundRef})
      if (r) GameObject::DestroyImmediate(r.Get());
    // Only the world's own ground body is left.
    EXPECT_EQ(PhysicsWorld::Current().bodyCount(), 1) << c.name;
  }
}

TEST_F(PhysicsContactTest, RemovingABodyEndsItsContactsAtOnceWhileBothSidesExist) {
  GameObject* area = GameObject::Create("Area");
  auto* box = area->AddComponent<BoxCollider2D>();
  box->SetSize({4, 4});
  box->SetTrigger(true);
  auto* log = area->AddComponent<ContactLog>();
  log->watched = box;
  Rigidbody2D* a = MakeBall({0, 0}, 0.5f, 1, "A");
  Rigidbody2D* b = MakeBall({1.2f, 0}, 0.5f, 1, "B");
  for (Rigidbody2D* rb : {a, b}) rb->SetGravityScale(0);
  Step(1);
  ASSERT_EQ(log->Count("trigger enter"), 2);

  a->gameObject().SetActive(false);  // deactivated: leaves at once
  ASSERT_EQ(log->Count("trigger exit"), 1);
  EXPECT_EQ(log->entries.back().other, "A");
  EXPECT_EQ(log->entries.back().triggerContacts, 1);

  GameObject::Destroy(&b->gameObject());
  Step(1);
  ASSERT_EQ(log->Count("trigger exit"), 2);
  EXPECT_EQ(log->entries.back().other, "B");
  EXPECT_EQ(log->entries.back().triggerContacts, 0);

  a->gameObject().SetActive(true);  // back inside: enters again at the next step
  Step(1);
  EXPECT_EQ(log->Count("trigger enter"), 3);
}

TEST_F(PhysicsContactTest, ADeactivatedObjectStopsColliding) {
  GameObject* ground = MakeGround(0);
  Rigidbody2D* ball = MakeBall({0, 0.5f});
  auto* log = ball->gameObject().AddComponent<ContactLog>();
  Step(60);
  ASSERT_EQ(log->Count("enter"), 1);
  EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);
  ASSERT_TRUE(ball->IsSleeping());  // and must wake when what it rests on goes

  ground->SetActive(false);
  EXPECT_EQ(log->Count("exit"), 1);
  Step(30);
  EXPECT_LT(ball->position().y, -1.0f);  // falls through where the ground was
  EXPECT_EQ(log->Count("enter"), 1);
}

TEST_F(PhysicsContactTest, AStaticColliderMovedAwayWakesWhatRestsOnIt) {
  GameObject* ground = MakeGround(0);
  Rigidbody2D* ball = MakeBall({0, 0.5f});
  Step(60);
  ASSERT_TRUE(ball->IsSleeping());
  ground->transform().SetPosition({0, -2.5f});  // the top face drops to -2
  Step(60);
  EXPECT_NEAR(ball->position().y, -1.5f, 0.02f);
}

// Spawns a ball above itself the first time something lands on it.
struct SpawnOnHit : Component {
  Ref<Rigidbody2D> spawned;
  void OnCollisionEnter2D(const Collision2D&) override {
    if (!spawned) spawned = MakeBall({0, 3}, 0.5f, 1, "Spawned");
  }
};

TEST_F(PhysicsContactTest, BodiesMadeInHandlersJoinTheNextStep) {
  GameObject* ground = MakeGround(0);
  auto* spawner = ground->AddComponent<SpawnOnHit>();
  MakeBall({5, 0.6f});
  Step(15);
  ASSERT_TRUE(spawner->spawned);
  const float y = spawner->spawned->position().y;
  Step(5);
  EXPECT_LT(spawner->spawned->position().y, y);
}

}  // namespace
}  // namespace engine
