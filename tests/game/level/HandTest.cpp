// The hand's delivery: its timing, the release with and without a held press, the swing of the
// arms, the way back with a new piece, and the hand skins.

#include <gtest/gtest.h>

#include "engine/physics/PinJoint2D.h"
#include "game/model/SkinModel.h"
#include "tests/game/level/LevelFixture.h"

namespace game::level_testing {
namespace {

class HandTest : public LevelFixture {
 protected:
  HandTest() { run().LoadLevel(); }

  BaseHand& hand() { return run().hand(); }
  engine::Vec3 Where() { return hand().transform().position(); }
  bool Holding() { return hand().CenterJoint->connectedBody() != nullptr; }
};

TEST_F(HandTest, ADeliveryGlidesOutInPointEightSecondsAndWaitsForThePress) {
  const engine::Vec3 rest = hand().InitPos;
  EXPECT_EQ(Where(), rest);
  EXPECT_TRUE(Holding());
  run().CloseLevelCard();
  EXPECT_TRUE(hand().Sending);
  run().RunFor(0.4);
  EXPECT_NEAR(hand().PosScale, 0.5f, 0.05f);
  run().RunFor(0.45);
  EXPECT_EQ(Where(), hand().TargetPos);
  EXPECT_EQ(hand().TargetPos, (engine::Vec3{-17, 21, 0}));
  // Nobody presses: the piece dangles from the hand for as long as it takes.
  run().RunFor(10);
  EXPECT_TRUE(Holding());
  EXPECT_FALSE(run().meat()->IsChecking());
  EXPECT_TRUE(hand().Sending);
}

TEST_F(HandTest, ThePressLetsThePieceGoAndTheHandIsBackWithANewOneASecondLater) {
  run().CloseLevelCard();
  run().RunFor(1.5);
  Meat* first = run().meat();
  run().Press();
  run().Step(2);
  EXPECT_FALSE(Holding());
  EXPECT_TRUE(first->IsChecking());
  EXPECT_EQ(run().bacon(), 29);
  run().RunFor(0.3);
  EXPECT_NEAR(hand().Arm2->transform().localRotation(), BaseHand::kArm2Release, 1e-3f);
  EXPECT_NEAR(hand().Arm3->transform().localRotation(), BaseHand::kArm3Release, 1e-3f);
  run().Release();
  // 0.5 s at the target, 0.5 s back.
  run().RunFor(0.15);
  EXPECT_EQ(Where(), hand().TargetPos);
  EXPECT_TRUE(hand().Sending);
  run().RunFor(0.6);
  EXPECT_FALSE(hand().Sending);
  EXPECT_EQ(Where(), hand().InitPos);
  EXPECT_NE(run().meat(), first);
  EXPECT_TRUE(Holding());
  EXPECT_FLOAT_EQ(hand().Arm2->transform().localRotation(), 0);
  EXPECT_FLOAT_EQ(hand().Arm3->transform().localRotation(), 0);
  // The next piece waits at rest until the next delivery.
  run().RunFor(2);
  EXPECT_EQ(Where(), hand().InitPos);
}

TEST_F(HandTest, APressHeldFromBeforeTheArrivalLetsGoATenthAfterIt) {
  run().CloseLevelCard();
  run().RunFor(0.3);
  run().Press();
  run().RunFor(0.5);  // 0.8 s: arriving
  EXPECT_TRUE(Holding());
  run().RunFor(0.05);
  EXPECT_TRUE(Holding());
  run().RunFor(0.1);
  EXPECT_FALSE(Holding());
  EXPECT_TRUE(run().meat()->IsChecking());
}

TEST_F(HandTest, SendMeatDuringADeliveryStartsNoSecondOne) {
  run().CloseLevelCard();
  run().RunFor(0.4);
  const float halfway = hand().PosScale;
  hand().SendMeat();
  run().Step();
  EXPECT_GT(hand().PosScale, halfway);
  run().RunFor(0.5);
  EXPECT_EQ(Where(), hand().TargetPos);
}

TEST_F(HandTest, TheHandSkinSwapsTheModelAtOnceEvenDuringADelivery) {
  engine::GameObject* models = hand().ModelList.Get();
  ASSERT_EQ(models->childCount(), 5);
  run().CloseLevelCard();
  run().RunFor(0.3);
  DataContral::Skin()->Select(BaseSkinType::Hand, 3);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(models->GetChild(i)->activeSelf(), i == 2) << i;
  EXPECT_EQ(hand().HandModel.Get(), models->GetChild(2));
  EXPECT_TRUE(hand().Arm2->IsChildOf(*models->GetChild(2)));
  EXPECT_TRUE(hand().Arm3->IsChildOf(*models->GetChild(2)));
  // A pan or meat skin leaves the hand alone.
  DataContral::Skin()->Select(BaseSkinType::Pot, 2);
  EXPECT_EQ(hand().HandModel.Get(), models->GetChild(2));
  run().RunFor(0.6);
  EXPECT_EQ(Where(), hand().TargetPos);
}

}  // namespace
}  // namespace game::level_testing
