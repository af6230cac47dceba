/*
 * Checks the push of an area effector by the velocity it leaves on bodies inside a trigger box.
 * Gravity is switched off for the bodies, so the expected change is force / mass * 0.02 s for a
 * step in which the body is pushed. MakeArea builds the effector and its box, MakeBall the bodies,
 * and Step runs the simulation between changes.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using physics_test::MakeBall;

class AreaEffector2DTest : public testing_support::EngineFixture {
 protected:
  // The box reaches one unit from its centre to each side. It has to be a trigger, or bodies would
  // collide with it instead of resting inside.
  AreaEffector2D* MakeArea(Vec2 at, float rotation, float angle, float magnitude) {
    GameObject* o = GameObject::Create("Area");
    o->transform().SetPosition(Vec3(at));
    o->transform().SetRotation(rotation);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize({2, 2});
    box->SetTrigger(true);
    auto* area = o->AddComponent<AreaEffector2D>();
    area->SetForceAngle(angle);
    area->SetForceMagnitude(magnitude);
    return area;
  }
};

TEST_F(AreaEffector2DTest, PushesOnlyWhileEnabledAndOnlyTheBodiesInside) {
  AreaEffector2D* area = MakeArea({0, 0}, 0, 90, 100);
  Rigidbody2D* inside = MakeBall({0, 0}, 0.25f, 4, "Inside");
  Rigidbody2D* outside = MakeBall({5, 0}, 0.25f, 4, "Outside");
  for (Rigidbody2D* rb : {inside, outside}) rb->SetGravityScale(0);
  area->SetEnabled(false);
  // These steps also let the overlap be found while the effector is off, so all five steps after
  // enabling it push.
  Step(5);
  EXPECT_EQ(inside->velocity(), (Vec2{0, 0}));

  area->SetEnabled(true);
  Step(5);  // 100 N on 4 kg for 5 steps
  // 100 / 4 * 0.02 * 5 = 2.5 m/s. The ball moves about 0.15 units meanwhile and so stays in the
  // box.
  EXPECT_NEAR(inside->velocity().y, 100 / 4.0f * 0.02f * 5, 1e-4f);
  EXPECT_NEAR(inside->velocity().x, 0, 1e-4f);
  EXPECT_EQ(outside->velocity(), (Vec2{0, 0}));

  area->SetEnabled(false);
  const Vec2 v = inside->velocity();
  Step(5);
  EXPECT_EQ(inside->velocity(), v);
}

TEST_F(AreaEffector2DTest, TheForceAngleTurnsWithTheArea) {
  struct Case {
    float rotation, angle;
    bool global;
    Vec2 direction;
  };
  // The force angle is added to the rotation of the area, -10 + 85 = 75 and 180 + 45 = 225, unless
  // it is global, as in the third row.
  const Case cases[] = {
      {0, 0, false, {1, 0}},
      {90, 0, false, {0, 1}},
      {90, 0, true, {1, 0}},
      {-10, 85, false, Vec2{1, 0}.Rotated(75)},
      {180, 45, false, Vec2{1, 0}.Rotated(225)},
  };
  for (const Case& c : cases) {
    AreaEffector2D* area = MakeArea({0, 0}, c.rotation, c.angle, 50);
    area->SetUseGlobalAngle(c.global);
    Rigidbody2D* body = MakeBall({0, 0}, 0.25f, 1, "Body");
    body->SetGravityScale(0);
    Step(2);  // the overlap is found in the first step, pushed in the second
    const Vec2 dv = body->velocity();
    // One pushing step of 50 N on 1 kg gives 1 m/s along the direction.
    EXPECT_NEAR(dv.x, c.direction.x * 50 * 0.02f, 1e-4f) << c.rotation << " " << c.angle;
    EXPECT_NEAR(dv.y, c.direction.y * 50 * 0.02f, 1e-4f) << c.rotation << " " << c.angle;
    // The next case builds at the same spot, so both objects must be gone before it.
    GameObject::DestroyImmediate(&area->gameObject());
    GameObject::DestroyImmediate(&body->gameObject());
  }
}

TEST_F(AreaEffector2DTest, ASleepingBodyIsWokenAndEachBodyIsPushedOncePerStep) {
  AreaEffector2D* area = MakeArea({0, 0}, 0, 0, 40);
  area->SetColliderMask(LayerBit(7));
  // Two colliders on one body, both inside.
  Rigidbody2D* pair = MakeBall({-0.3f, 0}, 0.25f, 2, "Pair");
  // The child has no Rigidbody2D of its own, so its circle belongs to the body of the parent. The
  // circles sit at x = -0.3 and 0.3.
  GameObject* second = GameObject::Create("Second", &pair->gameObject());
  second->transform().SetLocalPosition({0.6f, 0, 0});
  second->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  pair->gameObject().SetLayer(7);
  second->SetLayer(7);
  // Also inside the box, so its layer is what spares it.
  Rigidbody2D* ignored = MakeBall({0, 0.6f}, 0.25f, 2, "OtherLayer");
  for (Rigidbody2D* rb : {pair, ignored}) rb->SetGravityScale(0);
  area->SetEnabled(false);
  // The effector is off here so that the pair can come to rest and fall asleep.
  Step(60);
  ASSERT_TRUE(pair->IsSleeping());

  area->SetEnabled(true);
  Step(1);
  EXPECT_TRUE(pair->IsAwake());
  // 40 / 2 * 0.02 = 0.4 m/s; a push for both colliders would give 0.8.
  EXPECT_NEAR(pair->velocity().x, 40 / 2.0f * 0.02f, 1e-4f);
  EXPECT_EQ(ignored->velocity(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace engine
