#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using physics_test::MakeBall;
using physics_test::MakeGround;

class Rigidbody2DTest : public testing_support::EngineFixture {};

TEST_F(Rigidbody2DTest, FallsUnderGravityThenSettlesAndSleepsOnTheGround) {
  MakeGround(0);
  Rigidbody2D* ball = MakeBall({0, 10}, 0.5f, 4);
  PhysicsWorld& world = PhysicsWorld::Current();
  EXPECT_EQ(world.gravity(), (Vec2{0, -9.81f}));

  Step(25);  // 0.5 s of free fall: Box2D integrates velocity first (symplectic Euler)
  const float t = 0.5f;
  EXPECT_NEAR(ball->velocity().y, -9.81f * t, 1e-3f);
  EXPECT_NEAR(ball->transform().position().y, 10 - 9.81f * t * (t + 0.02f) / 2, 1e-3f);
  EXPECT_EQ(ball->transform().position().xy(), ball->position());
  EXPECT_TRUE(ball->IsAwake());

  Step(200);
  EXPECT_TRUE(ball->IsSleeping());
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);  // resting on the top face
  EXPECT_NEAR(ball->velocity().Length(), 0, 1e-6f);

  ball->WakeUp();
  EXPECT_TRUE(ball->IsAwake());
  ball->AddForce({0, 100}, ForceMode2D::Impulse);
  Step(1);
  EXPECT_GT(ball->transform().position().y, 0.6f);
}

TEST_F(Rigidbody2DTest, MassIsAuthoredAndInertiaFollowsTheShape) {
  Rigidbody2D* ball = MakeBall({0, 0}, 0.95f, 4);
  EXPECT_FLOAT_EQ(ball->mass(), 4);
  EXPECT_NEAR(ball->inertia(), 4 * 0.95f * 0.95f / 2, 1e-5f);
  // A collider added later keeps the mass and moves the centre of mass.
  GameObject* side = GameObject::Create("Side", &ball->gameObject());
  side->transform().SetLocalPosition({2, 0, 0});
  side->AddComponent<CircleCollider2D>()->SetRadius(0.95f);
  EXPECT_NEAR(ball->worldCenterOfMass().x, 1.0f, 1e-5f);
  ball->SetMass(8);
  EXPECT_NEAR(ball->inertia(), 8 * (0.95f * 0.95f / 2 + 1), 1e-4f);
}

// Velocity change over one step of 0.02 s for a body of mass 4 without gravity.
struct ForceCase {
  const char* name;
  ForceMode2D mode;
  Vec2 push;
  Vec2 expectedVelocity;
};

TEST_F(Rigidbody2DTest, ForcesAreContinuousImpulsesInstant) {
  const ForceCase cases[] = {
      {"force", ForceMode2D::Force, {40, 0}, {40 / 4.0f * 0.02f, 0}},
      {"impulse", ForceMode2D::Impulse, {40, 0}, {40 / 4.0f, 0}},
  };
  for (const ForceCase& c : cases) {
    Rigidbody2D* rb = MakeBall({0, 0}, 0.5f, 4, c.name);
    rb->SetGravityScale(0);
    rb->AddForce(c.push, c.mode);
    Step(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedVelocity.x, 1e-5f) << c.name;
    Step(1);  // a force lasts one step; an impulse is not repeated
    EXPECT_NEAR(rb->velocity().x, c.expectedVelocity.x, 1e-5f) << c.name;
    GameObject::DestroyImmediate(&rb->gameObject());
  }
}

// Extra gravity as a continuous force every physics step: g·Value/mass more acceleration.
struct ExtraGravity : Component {
  Rigidbody2D* rb = nullptr;
  void FixedUpdate() override { rb->AddForce({0, -9.81f}); }
};

TEST_F(Rigidbody2DTest, AContinuousForceEachFixedStepAddsAccelerationOverMass) {
  Rigidbody2D* plain = MakeBall({0, 100}, 0.5f, 4, "plain");
  Rigidbody2D* heavy = MakeBall({10, 100}, 0.5f, 4, "heavy");
  heavy->gameObject().AddComponent<ExtraGravity>()->rb = heavy;
  Step(50);
  EXPECT_NEAR(heavy->velocity().y - plain->velocity().y, -9.81f / 4, 1e-3f);
}

TEST_F(Rigidbody2DTest, AngularVelocityIsInDegreesAndTheTransformTurns) {
  Rigidbody2D* wheel = MakeBall({0, 0});
  wheel->SetGravityScale(0);
  wheel->SetAngularDamping(0);
  wheel->SetAngularVelocity(90);
  Step(50);
  EXPECT_NEAR(wheel->angularVelocity(), 90, 1e-3f);
  EXPECT_NEAR(wheel->transform().rotation(), 90, 0.01f);
  EXPECT_NEAR(wheel->rotation(), 90, 0.01f);
}

TEST_F(Rigidbody2DTest, MovingTheTransformTeleportsDynamicBodiesAndSweepsKinematicOnes) {
  Rigidbody2D* dynamicBody = MakeBall({0, 0}, 0.5f, 1, "dynamic");
  dynamicBody->SetGravityScale(0);
  Rigidbody2D* kinematic = MakeBall({10, 0}, 0.5f, 1, "kinematic");
  kinematic->SetBodyType(RigidbodyType2D::Kinematic);
  Step(1);

  dynamicBody->transform().SetPosition({3, 0, 0});
  kinematic->transform().SetPosition({11, 0, 0});
  Step(1);
  EXPECT_EQ(dynamicBody->position(), (Vec2{3, 0}));
  EXPECT_EQ(dynamicBody->velocity(), (Vec2{0, 0}));
  // The kinematic body lands exactly on its transform and keeps the velocity the game gave it.
  EXPECT_EQ(kinematic->position(), (Vec2{11, 0}));
  EXPECT_EQ(kinematic->velocity(), (Vec2{0, 0}));
  EXPECT_EQ(kinematic->transform().position(), (Vec3{11, 0, 0}));

  // MovePosition sweeps a kinematic body too, so a body in its way is pushed with its speed
  // (0.2 m per step = 10 m/s), not just shoved aside.
  Rigidbody2D* target = MakeBall({13, 0}, 0.5f, 1, "target");
  target->SetGravityScale(0);
  for (int i = 1; i <= 10; ++i) {
    kinematic->MovePosition({11 + 0.2f * static_cast<float>(i), 0});
    Step(1);
  }
  EXPECT_NEAR(kinematic->transform().position().x, 13.0f, 1e-5f);
  EXPECT_EQ(kinematic->velocity(), (Vec2{0, 0}));
  EXPECT_GT(target->velocity().x, 5.0f);
}

TEST_F(Rigidbody2DTest, ADeactivatedBodyLeavesTheSimulationAndComesBackWithItsVelocity) {
  MakeGround(0);
  Rigidbody2D* ball = MakeBall({0, 3});
  ball->SetGravityScale(0);
  ball->SetVelocity({1, 0});
  PhysicsWorld& world = PhysicsWorld::Current();
  const int bodies = world.bodyCount();

  ball->gameObject().SetActive(false);
  EXPECT_FALSE(ball->isSimulated());
  EXPECT_TRUE(ball->IsSleeping());
  EXPECT_EQ(world.OverlapPoint({0, 3}), nullptr);
  Step(10);
  EXPECT_EQ(ball->transform().position(), (Vec3{0, 3, 0}));

  ball->transform().SetPosition({5, 3, 0});
  ball->gameObject().SetActive(true);
  EXPECT_EQ(world.bodyCount(), bodies);
  EXPECT_NE(world.OverlapPoint({5, 3}), nullptr);
  Step(1);
  EXPECT_NEAR(ball->position().x, 5.02f, 1e-5f);
}

}  // namespace
}  // namespace engine
