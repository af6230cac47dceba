// The pan of the level scene: the tilt, the tenth-of-a-second push, the push row, the meat test
// with the sizzle, and the pan skins.

#include <gtest/gtest.h>

#include "engine/physics/AreaEffector2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/model/SkinModel.h"
#include "tests/game/level/LevelFixture.h"

namespace game::level_testing {
namespace {

class PotTest : public LevelFixture {
 protected:
  PotTest() { run().LoadLevel(); }

  Pot& pan() { return run().pot(); }
  bool Pushing() {
    bool any = false, all = true;
    for (const auto& force : pan().AreaForces) {
      any |= force->enabled();
      all &= force->enabled();
    }
    EXPECT_EQ(any, all) << "the push areas switch as a whole";
    return any;
  }
  float Angle() { return pan().transform().rotation(); }
  // Lifts the piece by `dy` and holds it there (no gravity), or puts it back down.
  static void Hover(Meat& piece, float dy, bool hold) {
    for (const auto& bone : piece.BoneList) {
      bone->SetPosition(bone->position() + engine::Vec2{0, dy});
      bone->SetVelocity({});
      bone->SetGravityScale(hold ? 0.0f : 1.0f);
    }
  }
};

TEST_F(PotTest, APressTiltsThePanUpAndPushesForATenthOfASecondOnly) {
  ASSERT_EQ(pan().AreaForces.size(), 20u);
  EXPECT_FALSE(Pushing());
  EXPECT_NEAR(Angle(), Pot::kDownAngle, 1e-4f);
  pan().PutUp();
  EXPECT_TRUE(Pushing());
  run().Step(5);  // 0.083 s
  EXPECT_TRUE(Pushing());
  run().Step(3);  // 0.133 s
  EXPECT_FALSE(Pushing());
  run().RunFor(0.2);
  EXPECT_TRUE(pan().IsUp);
  EXPECT_NEAR(Angle(), Pot::kUpAngle, 1e-4f);
  // A second press while up starts nothing.
  pan().PutUp();
  EXPECT_FALSE(Pushing());

  pan().PutDown();
  run().RunFor(0.25);
  EXPECT_GT(Angle(), Pot::kDownAngle + 0.5f);
  run().RunFor(0.3);
  EXPECT_NEAR(Angle(), Pot::kDownAngle, 1e-4f);
  // Lowering a pan that is down does nothing.
  pan().PutDown();
  EXPECT_FALSE(pan().IsUp);
  EXPECT_NEAR(Angle(), Pot::kDownAngle, 1e-4f);
}

TEST_F(PotTest, AReleaseWithinTheTenthCutsThePushShortAtOnce) {
  pan().PutUp();
  run().Step(2);
  ASSERT_TRUE(Pushing());
  pan().PutDown();
  EXPECT_FALSE(Pushing());
  // The cut pulse does not come back.
  run().Step(10);
  EXPECT_FALSE(Pushing());
  // Each press pushes anew, for its own tenth: a press soon after a cut one is not ended by what
  // was left of the first.
  pan().PutUp();
  EXPECT_TRUE(Pushing());
  pan().PutDown();
  pan().PutUp();
  run().Step(2);
  pan().PutDown();
  pan().PutUp();
  run().Step(5);  // 0.083 s after the last press, 0.117 s after the one before
  EXPECT_TRUE(Pushing());
  run().Step(2);
  EXPECT_FALSE(Pushing());
}

TEST_F(PotTest, AdjustPowerWithOneHundredAndTwoThousandGivesTheStandardRow) {
  const auto magnitudes = [this] {
    std::vector<float> out;
    engine::GameObject* row = pan().gameObject().Find("PointList");
    for (int i = 0; i < row->childCount(); ++i)
      out.push_back(row->GetChild(i)->GetComponent<engine::AreaEffector2D>()->forceMagnitude());
    return out;
  };
  pan().AdjustPower(100, 2000);
  const std::vector<float> adjusted = magnitudes();
  ASSERT_EQ(adjusted.size(), 20u);
  EXPECT_FLOAT_EQ(adjusted[0], 100);
  EXPECT_FLOAT_EQ(adjusted[19], 2000);
  pan().CreatPoint();
  EXPECT_EQ(magnitudes(), adjusted);
  EXPECT_EQ(pan().AreaForces.size(), 20u);
  engine::GameObject* last = pan().gameObject().Find("PointList/19");
  ASSERT_NE(last, nullptr);
  EXPECT_NEAR(last->transform().localPosition().x, 6.3f, 1e-5f);
  EXPECT_FLOAT_EQ(last->GetComponent<engine::AreaEffector2D>()->forceAngle(), 85);
  // The row's top is min + 0.95 × max, not max.
  pan().AdjustPower(50, 1000);
  EXPECT_FLOAT_EQ(magnitudes()[19], 50 + 950);
}

TEST_F(PotTest, ThePushRowTossesMeatLyingInThePan) {
  run().CloseLevelCard();
  run().RunFor(2.5);
  run().Tap(0.2);
  Meat* piece = run().meat();
  run().RunFor(3.5);
  ASSERT_TRUE(run().control().IsMeatOnPot());
  const float before = piece->CenterBone()->position().y;
  pan().PutUp();
  run().RunFor(0.1);  // the push's tenth of a second: the piece leaves it flying upwards
  EXPECT_GT(piece->CenterBone()->velocity().y, 5);
  run().RunFor(0.2);
  EXPECT_GT(piece->CenterBone()->position().y, before + 2);
}

TEST_F(PotTest, TheSizzlePlaysWhileMeatIsOnThePanAndFadesOutOverASecondAfterItLeaves) {
  run().CloseLevelCard();
  run().RunFor(2.5);
  run().Tap(0.2);
  Meat* piece = run().meat();
  const auto loop = [this]() -> const LoopMusicData* {
    auto it = run().audio().LoopMusic.find(Pot::kSizzle);
    return it == run().audio().LoopMusic.end() ? nullptr : &it->second;
  };
  ASSERT_TRUE(run().RunUntil([&] { return loop() != nullptr; }, 4));
  EXPECT_TRUE(pan().IsShowSizzle);
  EXPECT_FALSE(pan().IsSizzleHide);
  EXPECT_FLOAT_EQ(loop()->VolumeValue, 1);

  // The meat leaves: full volume for 0.5 s, then five steps down to silence.
  Hover(*piece, 12, true);
  pan().SizzleCheck();
  EXPECT_FALSE(pan().IsShowSizzle);
  run().RunFor(0.45);
  ASSERT_NE(loop(), nullptr);
  EXPECT_FLOAT_EQ(loop()->VolumeValue, 1);
  run().RunFor(0.3);
  ASSERT_NE(loop(), nullptr);
  EXPECT_LT(loop()->VolumeValue, 1);
  EXPECT_GT(loop()->VolumeValue, 0);
  // Back in the pan during the fade: full volume at once, the same loop goes on.
  Hover(*piece, -12, false);
  pan().SizzleCheck();
  EXPECT_FLOAT_EQ(loop()->VolumeValue, 1);
  run().RunFor(1.5);
  ASSERT_NE(loop(), nullptr);
  EXPECT_FLOAT_EQ(loop()->VolumeValue, 1);

  Hover(*piece, 12, true);
  pan().SizzleCheck();
  run().RunFor(1.05);
  EXPECT_EQ(loop(), nullptr);
  EXPECT_TRUE(pan().IsSizzleHide);
}

TEST_F(PotTest, PanSkinTwoShowsItsFlamesAndEveryOtherSkinHidesThem) {
  engine::GameObject* effect = pan().gameObject().Find("Effect");
  auto* model = pan().gameObject().Find("Model")->GetComponent<engine::SpriteRenderer>();
  for (int id : {2, 3, 1}) {
    SCOPED_TRACE(id);
    DataContral::Skin()->Select(BaseSkinType::Pot, id);
    EXPECT_EQ(model->sprite(), "Sprite/pan_0" + std::to_string(id));
    EXPECT_EQ(effect->activeSelf(), id == 2);
  }
}

}  // namespace
}  // namespace game::level_testing
