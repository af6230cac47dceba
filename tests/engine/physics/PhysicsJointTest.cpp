#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PinJoint2D.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using physics_test::MakeChain;

class PhysicsJointTest : public testing_support::EngineFixture {
 protected:
  // A hand: an object without a body, holding the first bone by a pin.
  PinJoint2D* MakeHand(Vec2 at, Rigidbody2D& bone) {
    hand_ = GameObject::Create("Hand");
    hand_->transform().SetPosition(Vec3(at));
    auto* pin = hand_->AddComponent<PinJoint2D>();
    pin->Connect(bone);
    return pin;
  }
  GameObject* hand_ = nullptr;
};

TEST_F(PhysicsJointTest, AHangingChainKeepsItsHingesWithinTheirLimitsAndAnchorsTogether) {
  std::vector<Rigidbody2D*> bones = MakeChain({0, 20}, 7);
  MakeHand({0, 20}, *bones[0]);
  // Fling the tail sideways so that the joints swing against their stops.
  bones.back()->SetVelocity({40, 0});
  bones[3]->SetVelocity({-30, 0});

  float widest = 0;
  for (int step = 0; step < 200; ++step) {
    Step(1);
    for (size_t i = 1; i < bones.size(); ++i) {
      auto* hinge = bones[i]->gameObject().GetComponent<HingeJoint2D>();
      ASSERT_TRUE(hinge->isConnected());
      const float limit = i + 1 == bones.size() ? 10.0f : 80.0f;
      // Box2D lets a joint pass its limit by up to its angular slop (2°) within a step.
      ASSERT_LE(std::fabs(hinge->jointAngle()), limit + 2.5f) << "joint " << i << " at step " << step;
      widest = std::max(widest, std::fabs(hinge->jointAngle()));
      // The anchors (0, 0.95) of this bone and (0, -0.95) of the previous stay together.
      const Vec2 a = bones[i]->transform().TransformPoint({0, 0.95f});
      const Vec2 b = bones[i - 1]->transform().TransformPoint({0, -0.95f});
      ASSERT_LT((a - b).Length(), 0.1f) << "joint " << i << " at step " << step;
    }
  }
  EXPECT_GT(widest, 60.0f);  // the limits were actually reached
  // The first bone stays where the hand holds it.
  EXPECT_LT((bones[0]->position() - Vec2{0, 20}).Length(), 0.05f);
}

TEST_F(PhysicsJointTest, LimitsCountFromTheInitialRelativeAngle) {
  // A held bone and a second one hinged below it, already turned by 30° about the hinge: that
  // pose is the joint's zero, and the limits of ±10° count from there.
  std::vector<Rigidbody2D*> bones = MakeChain({0, 0}, 1);
  bones[0]->SetBodyType(RigidbodyType2D::Kinematic);
  GameObject* second = GameObject::Create("Second");
  const Vec2 hingePoint{0, -0.95f};
  second->transform().SetPosition(Vec3(hingePoint - Vec2{0, 0.95f}.Rotated(30)));
  second->transform().SetRotation(30);
  second->AddComponent<CapsuleCollider2D>()->SetSize({1.9f, 1.9f});
  auto* rb = second->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  auto* hinge = second->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(bones[0]);
  hinge->SetAnchor({0, 0.95f});
  hinge->SetConnectedAnchor({0, -0.95f});
  hinge->SetUseLimits(true);
  hinge->SetLimits({-10, 10});
  EXPECT_NEAR(hinge->referenceAngle(), 30, 1e-4f);
  EXPECT_NEAR(hinge->jointAngle(), 0, 1e-4f);

  for (const float spin : {300.0f, -300.0f}) {
    rb->SetAngularVelocity(spin);
    Step(25);
    const float stop = spin > 0 ? 10.0f : -10.0f;
    EXPECT_NEAR(hinge->jointAngle(), stop, 2.5f) << spin;
    EXPECT_NEAR(rb->rotation(), 30 + stop, 2.5f) << spin;
  }
}

TEST_F(PhysicsJointTest, ThePinDragsTheChainWhenTheHandMovesAndLetsGoOnDisconnect) {
  std::vector<Rigidbody2D*> bones = MakeChain({0, 20}, 5);
  PinJoint2D* pin = MakeHand({0, 20}, *bones[0]);
  Step(100);
  EXPECT_TRUE(bones[0]->IsSleeping());  // a still chain on a still hand goes to sleep

  // The hand glides 8 m to the right over 0.8 s, moved directly like a tween moves it.
  for (int i = 1; i <= 40; ++i) {
    hand_->transform().SetPosition({0.2f * static_cast<float>(i), 20, 0});
    Step(1);
    ASSERT_LT((bones[0]->position() - hand_->transform().position().xy()).Length(), 0.05f) << "step " << i;
  }
  EXPECT_GT(bones[0]->velocity().x, 5.0f);  // dragged with the hand's speed (10 m/s)
  EXPECT_GT(bones[4]->position().x, 0.5f);  // the tail follows, behind the head
  EXPECT_LT(bones[4]->position().x, bones[0]->position().x - 1.0f);

  pin->Disconnect();
  EXPECT_FALSE(pin->isConnected());
  EXPECT_EQ(pin->connectedBody(), nullptr);
  const float y = bones[0]->position().y;
  hand_->transform().SetPosition({-10, 30, 0});
  Step(40);
  EXPECT_LT(bones[0]->position().y, y - 2.0f);  // falls free
  EXPECT_GT(bones[0]->position().x, 8.0f);      // carried on by its momentum, not by the hand
}

TEST_F(PhysicsJointTest, APinHoldsByTheGivenAnchorAndLetsGoOfADestroyedBody) {
  std::vector<Rigidbody2D*> bones = MakeChain({0, 10}, 2);
  GameObject* hand = GameObject::Create("Hand");
  hand->transform().SetPosition({0, 12});
  auto* pin = hand->AddComponent<PinJoint2D>();
  pin->Connect(*bones[0], {0, 0.95f});  // the bone's top is pulled up to the hand
  Step(100);
  EXPECT_LT((bones[0]->transform().TransformPoint({0, 0.95f}) - Vec2{0, 12}).Length(), 0.05f);

  GameObject::Destroy(&bones[0]->gameObject());
  Step(1);
  EXPECT_FALSE(pin->isConnected());
  EXPECT_EQ(pin->connectedBody(), nullptr);
  EXPECT_FALSE(bones[1]->gameObject().GetComponent<HingeJoint2D>()->isConnected());
  Step(5);
}

TEST_F(PhysicsJointTest, AHingeWaitsForItsBodyAndSaysOnceWhenItHasNone) {
  LogCapture log;
  Rigidbody2D* anchor = physics_test::MakeBall({0, 0});
  anchor->SetBodyType(RigidbodyType2D::Static);
  GameObject* o = GameObject::Create("Swing");
  o->transform().SetPosition({0, -2});
  auto* hinge = o->AddComponent<HingeJoint2D>();  // before the body
  hinge->SetConnectedBody(anchor);
  hinge->SetAnchor({0, 2});
  EXPECT_FALSE(hinge->isConnected());
  o->AddComponent<CircleCollider2D>();
  o->AddComponent<Rigidbody2D>();
  EXPECT_TRUE(hinge->isConnected());
  EXPECT_TRUE(log.Lines().empty());

  GameObject* lonely = GameObject::Create("Lonely");
  auto* orphan = lonely->AddComponent<HingeJoint2D>();
  Step(3);
  EXPECT_FALSE(orphan->isConnected());
  EXPECT_EQ(log.Count("HingeJoint2D on 'Lonely' needs a Rigidbody2D on the same object"), 1);
}

}  // namespace
}  // namespace engine
