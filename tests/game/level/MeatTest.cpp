// The meat's own judgement: its counters, the "on the pan" rule, impact sounds and skins. Pieces
// here are free (not held by the hand, not on the free update), so that each check is one call.

#include <gtest/gtest.h>

#include "engine/physics/Collision2D.h"
#include "engine/scene/StripRenderer.h"
#include "game/level/pools/Pool_Sound.h"
#include "game/model/SkinModel.h"
#include "tests/game/level/LevelFixture.h"

namespace game::level_testing {
namespace {

class MeatTest : public LevelFixture {
 protected:
  MeatTest() {
    run().LoadLevel();
    run().CloseLevelCard();
  }

  // A free piece lying flat with its first bone at `at`.
  Meat* FreePiece(engine::Vec2 at) {
    engine::GameObject* object = run().engine().resources().Instantiate("Meat/Meat");
    object->transform().SetPosition(engine::Vec3{at, 0});
    object->transform().SetRotation(-90);  // the chain runs to the right
    return object->GetComponent<Meat>();
  }
  static void Check(Meat& piece, int times) {
    for (int i = 0; i < times; ++i) piece.ChackState();
  }
  static void Place(Meat& piece, engine::Vec2 first) {
    for (size_t i = 0; i < piece.BoneList.size(); ++i) {
      piece.BoneList[i]->SetPosition(first + engine::Vec2{1.9f * static_cast<float>(i), 0});
      piece.BoneList[i]->SetVelocity({});
    }
  }
};

TEST_F(MeatTest, ThreeOutOfViewChecksInAllLoseThePieceAndSendTheNextOne) {
  run().RunFor(2.5);  // the first delivery arrives and waits
  Meat* piece = FreePiece({-8, -40});
  run().Step();
  Check(*piece, 2);
  EXPECT_FLOAT_EQ(piece->DeathTime, 0.2f);
  EXPECT_FALSE(piece->IsDestroy);
  // Back in view for a check: the counter keeps its value.
  Place(*piece, {-6, 30});
  Check(*piece, 1);
  EXPECT_FLOAT_EQ(piece->DeathTime, 0.2f);
  Place(*piece, {-6, -40});
  const engine::Ref<Meat> ref(piece);
  Check(*piece, 1);
  EXPECT_TRUE(piece->IsDestroy);
  EXPECT_EQ(run().audio().AudioClips.count("no1"), 1u);
  run().Step();
  EXPECT_FALSE(ref);
}

TEST_F(MeatTest, APieceJustOutsideTheViewIsStillInViewWithinFiveUnits) {
  // The view of map 1 ends at x = -10 + 30 × 1080 / 2340 on the right.
  const float right = -10 + 30 * 1080.0f / 2340.0f;
  Meat* near = FreePiece({0, 0});
  Place(*near, {right + 4.9f - 4 * 1.9f, 20});  // the centre bone, the fifth, 4.9 outside
  Check(*near, 3);
  EXPECT_FLOAT_EQ(near->DeathTime, 0);
  Place(*near, {right + 5.1f - 4 * 1.9f, 20});
  Check(*near, 1);
  EXPECT_FLOAT_EQ(near->DeathTime, 0.1f);
}

TEST_F(MeatTest, FiveChecksAtRestOffThePanWinOnceAndNeverOnThePan) {
  // On the worktop of map 1, right of the pan.
  Meat* off = FreePiece({-6, -4.9f});
  run().RunFor(2);
  ASSERT_FALSE(run().control().IsMeatOnPot());
  Check(*off, 4);
  EXPECT_EQ(run().Opened("FinishPanel"), 0);
  EXPECT_NEAR(off->SleepTime, 0.4f, 1e-6f);
  Check(*off, 1);
  EXPECT_EQ(run().Opened("FinishPanel"), 1);
  EXPECT_TRUE(run().control().IsFinished());
}

TEST_F(MeatTest, APieceLyingStillOnThePanIsNeverAtRest) {
  Meat* in = FreePiece({-20, 2.5f});
  run().RunFor(3);
  ASSERT_TRUE(run().control().IsMeatOnPot());
  Check(*in, 10);
  EXPECT_FLOAT_EQ(in->SleepTime, 0);
  EXPECT_EQ(run().Opened("FinishPanel"), 0);
}

TEST_F(MeatTest, APieceIsJudgedOnlyOnceTheHandHasLetItGo) {
  // The piece at the rest position is out of view; carried to the pan and left hanging, it is
  // never lost.
  run_.reset();
  run_ = std::make_unique<LevelRun>();
  run().LoadLevel();
  Meat* hanging = run().meat();
  run().RunFor(2);
  run().CloseLevelCard();
  run().RunFor(3);
  EXPECT_EQ(run().meat(), hanging);
  EXPECT_FALSE(hanging->IsChecking());
  EXPECT_FLOAT_EQ(hanging->DeathTime, 0);
  run().Tap(0.1);
  EXPECT_TRUE(hanging->IsChecking());
}

engine::Collision2D Hit(engine::GameObject& other, float impulse) {
  engine::Collision2D c;
  c.gameObject = &other;
  c.contactCount = 1;
  c.contacts[0].normal = {0, 1};
  c.contacts[0].normalImpulse = impulse;
  return c;
}

TEST_F(MeatTest, HardHitsSoundOnceEveryQuarterSecondAndHitsByMeatAreSilent) {
  Meat* piece = FreePiece({-6, 30});
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  engine::GameObject* other = engine::GameObject::Create("OtherMeat");
  other->SetLayer(Meat::kMeatLayer);
  const auto sounds = [] { return Pool_Sound::pool->SpawnedCount("SFX_Once"); };
  const int before = sounds();

  piece->OnChildCollisionEnter(Hit(*wall, 50), nullptr);
  EXPECT_EQ(sounds(), before);
  piece->OnChildCollisionEnter(Hit(*other, 500), nullptr);
  EXPECT_EQ(sounds(), before);
  piece->OnChildCollisionEnter(Hit(*wall, 60), nullptr);
  EXPECT_EQ(sounds(), before + 1);
  EXPECT_FLOAT_EQ(piece->TimeValue, 0.25f);
  piece->OnChildCollisionEnter(Hit(*wall, 200), nullptr);
  EXPECT_EQ(sounds(), before + 1);
  run().RunFor(0.3);
  EXPECT_FLOAT_EQ(piece->TimeValue, 0);
  piece->OnChildCollisionEnter(Hit(*wall, 200), nullptr);
  EXPECT_GE(sounds(), before + 1);
  EXPECT_FLOAT_EQ(piece->TimeValue, 0.25f);
}

TEST_F(MeatTest, SkinsPaintTheStripAndShowTheHighlightOnlyWhenTheSkinHasOne) {
  Meat* piece = run().meat();
  engine::GameObject* light = piece->gameObject().Find("Light");
  struct Case {
    int id;
    const char* sprite;
    bool light;
  };
  for (const Case c : {Case{2, "Sprite/meat_02", false}, Case{3, "Sprite/meat_03", true}, Case{1, "Sprite/meat_01", true}}) {
    SCOPED_TRACE(c.id);
    DataContral::Skin()->Select(BaseSkinType::Meat, c.id);
    EXPECT_EQ(piece->gameObject().GetComponent<engine::StripRenderer>()->sprite(), c.sprite);
    EXPECT_EQ(light->activeSelf(), c.light);
    if (c.light) {
      EXPECT_EQ(light->GetComponent<engine::StripRenderer>()->sprite(), std::string(c.sprite) + "_Light");
    }
  }
}

TEST_F(MeatTest, AdjustSpeedScalesEveryBone) {
  Meat* piece = FreePiece({-6, 30});
  for (const auto& bone : piece->BoneList) bone->SetVelocity({2, -4});
  piece->AdjustSpeed(0.3f);
  for (const auto& bone : piece->BoneList) {
    EXPECT_NEAR(bone->velocity().x, 0.6f, 1e-5f);
    EXPECT_NEAR(bone->velocity().y, -1.2f, 1e-5f);
  }
}

}  // namespace
}  // namespace game::level_testing
