/*
 * Exercises the short-lived pieces of the UI: floating tips, the toast, numbers on the world
 * canvas, and the components that show progress or follow a target. Tips are borrowed from
 * Pool_OBJ and go back to it, so several tests check that a reused object carries nothing over
 * from its last run. The toast is a panel on the stack instead and closes itself. Animations are
 * advanced with StepSeconds, and the checks are set on both sides of the moments where something
 * should change.
 */
#include <gtest/gtest.h>

#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/level/pools/Pool_OBJ.h"
#include "game/ui/tips/FollowEffect.h"
#include "game/ui/tips/FollowTip.h"
#include "game/ui/tips/Tip.h"
#include "game/ui/tips/TipPanel.h"
#include "game/ui/tips/UITipFollow.h"
#include "game/ui/tips/WorldCanvas.h"
#include "tests/game/ui/core/PanelFixture.h"

namespace game::panel_testing {
namespace {

class TipTest : public PanelFixture {
 protected:
  TipTest() {
    // 10 world units high on the 2340-pixel screen.
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->AddComponent<engine::Camera>(engine::CameraDef{.orthographicSize = 5});
  }

  // The one floating tip handed out last.
  engine::GameObject* ShowTip(const std::string& text) {
    Pool_OBJ::ShowTip(text, {0, 0, 0}, 1.3f);
    // The search goes backwards through the container, so a newer tip is found before an older
    // one. Without an active or parked object named UITip there, the result is null.
    for (int i = root_->Root->childCount() - 1; i >= 0; --i)
      if (root_->Root->GetChild(i)->name() == "UITip") return root_->Root->GetChild(i);
    return nullptr;
  }
  // The pooled object itself stays at its UI point and only its "Tip" child moves, so the child's
  // local position is the rise so far.
  static engine::Vec3 Rise(engine::GameObject& tip) { return tip.Find("Tip")->transform().localPosition(); }
  static float Alpha(engine::GameObject& tip) {
    return tip.Find("Tip/Text")->GetComponent<engine::Text>()->color().a;
  }
};

TEST_F(TipTest, AFloatingTipRisesFromTheUIPointOfItsWorldPointFadesAndGoesBackToThePool) {
  engine::GameObject* tip = ShowTip("-1");
  EXPECT_EQ(ContentErrors(), "");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->Find("Tip/Text")->GetComponent<engine::Text>()->text(), "-1");
  EXPECT_FLOAT_EQ(tip->transform().localScale().x, 1.3f);
  // The world's origin is the middle of the screen.
  EXPECT_NEAR(tip->transform().position().x, 540, 1e-3);
  EXPECT_NEAR(tip->transform().position().y, 1170, 1e-3);

  StepSeconds(0.3);
  EXPECT_GT(Rise(*tip).y, 0);
  EXPECT_EQ(Alpha(*tip), 1);
  // 0.9 s in total: the rise has reached its top and the text is fully clear, but the tip is not
  // yet back in the pool.
  StepSeconds(0.6);
  const auto& authored = *tip->GetComponent<Tip>();
  // The final height varies between two multiples of LocalH, and the sideways drift may go either
  // way, so these checks use ranges rather than fixed values.
  EXPECT_GE(Rise(*tip).y, authored.LocalH * Tip::kMinRise - 1e-3f);
  EXPECT_LE(Rise(*tip).y, authored.LocalH * Tip::kMaxRise + 1e-3f);
  EXPECT_LE(std::abs(Rise(*tip).x), Tip::kDrift);
  EXPECT_EQ(Alpha(*tip), 0);
  // By 1.1 s the tip has gone back by itself, switched off and parked for the next caller.
  StepSeconds(0.2);
  EXPECT_FALSE(tip->activeSelf());
  EXPECT_EQ(Pool_OBJ::pool->ParkedCount("UITip"), 1);
}

TEST_F(TipTest, TheUIsPooledPiecesBuildFromTheirLayouts) {
  for (const char* name : {"UITip", "CurrencyIcon", "WorldTip"})
    EXPECT_NE(Pool_OBJ::GetResources(name, root_->Root), nullptr) << name;
  EXPECT_EQ(ContentErrors(), "");
  // The sprite's name is a path inside the content folder without its extension, which is why
  // ".svg" is added before looking for the file.
  auto* icon = root_->Root->Find("CurrencyIcon")->GetComponent<engine::UIImage>();
  ASSERT_NE(icon, nullptr);
  // This test's content folder holds layouts only: the art is in the game's.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(PANFLIP_CONTENT_DIR) / (icon->sprite() + ".svg")));
}

TEST_F(TipTest, ATipHandedOutAgainRestartsFromItsStartFullyVisible) {
  engine::GameObject* first = ShowTip("-1");
  ASSERT_NE(first, nullptr);
  StepSeconds(0.7);  // high up and fading
  ASSERT_LT(Alpha(*first), 1);
  // Returned by hand in the middle of its rise, so the old animation is cut off and must not touch
  // the object when it is used again.
  Pool_OBJ::RemoveResources(first);
  engine::GameObject* again = ShowTip("-2");
  // Getting the same object back is what makes the checks below meaningful: a freshly built tip
  // would start clean anyway.
  ASSERT_EQ(again, first);
  EXPECT_EQ(Rise(*again).y, 0);
  EXPECT_EQ(Alpha(*again), 1);
  // Two frames in, it is near its start: the first rise is not going on.
  Step(2);
  EXPECT_LT(Rise(*again).y, 0.5f * again->GetComponent<Tip>()->LocalH * Tip::kMinRise);
  EXPECT_EQ(Alpha(*again), 1);
}

TEST_F(TipTest, ATipThatDoesNotHideStaysFullyVisibleAtTheTopOfItsRise) {
  engine::GameObject* tip = ShowTip("-1");
  ASSERT_NE(tip, nullptr);
  Pool_OBJ::RemoveResources(tip);
  // Changed while the tip is parked, so that the next ShowTip starts its animation with the new
  // setting.
  tip->GetComponent<Tip>()->IsHide = false;
  tip = ShowTip("+5");
  // At this time an ordinary tip is already fully clear, so an alpha of 1 shows that the fade was
  // left out while the rise still took place.
  StepSeconds(0.9);
  EXPECT_EQ(Alpha(*tip), 1);
  EXPECT_GE(Rise(*tip).y, tip->GetComponent<Tip>()->LocalH * Tip::kMinRise - 1e-3f);
}

TEST_F(TipTest, InitWithHeightAndColourSetsTheFirstTextAndTheRise) {
  engine::GameObject* tip = ShowTip("-1");
  ASSERT_NE(tip, nullptr);
  Tip& t = *tip->GetComponent<Tip>();
  // The second argument replaces LocalH, the height that the rise is measured by.
  t.Init("暴击 99", 300, engine::Color::FromHex(0xffd23f));
  auto* text = tip->Find("Tip/Text")->GetComponent<engine::Text>();
  EXPECT_EQ(text->text(), "暴击 99");
  EXPECT_EQ(text->color(), engine::Color::FromHex(0xffd23f));
  EXPECT_EQ(t.LocalH, 300);
}

// --- the toast -------------------------------------------------------------------------------------

TEST_F(TipTest, AToastSlidesInAndCallsItsCallbackAbout1_8sLaterAfterClosingItself) {
  TipPanel* toast = root_->Add<TipPanel>();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(ContentErrors(), "");
  int called = 0;
  bool closedFirst = false;
  toast->Show("数据重置成功！请重启游戏！", [&] {
    ++called;
    // Looked up inside the callback: the toast must already be off the stack when the caller's
    // code runs.
    closedFirst = root_->Get<TipPanel>() == nullptr;
  });
  EXPECT_EQ(toast->InfoTmp->text(), "数据重置成功！请重启游戏！");
  EXPECT_EQ(toast->TipImg->transform().localPosition().y, TipPanel::kStartY);
  EXPECT_EQ(toast->TipImg->color().a, 0);
  EXPECT_EQ(toast->InfoTmp->color().a, 0);

  // The slide and the fade-in are over, and from here the toast just stands still until its time
  // is up.
  StepSeconds(0.84);
  EXPECT_NEAR(toast->TipImg->transform().localPosition().y, 0, 1e-3);
  EXPECT_EQ(toast->TipImg->color().a, 1);
  EXPECT_EQ(toast->InfoTmp->color().a, 1);
  // Together with the next step this brackets the callback: not yet at 0.84 + 0.86 = 1.70 s, but
  // done by 1.86 s.
  StepSeconds(0.86);  // 1.7 s
  EXPECT_EQ(called, 0);
  EXPECT_EQ(root_->Get<TipPanel>(), toast);
  StepSeconds(0.16);  // 1.86 s
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(closedFirst);
  // Another second makes sure that the callback does not fire again.
  StepSeconds(1);
  EXPECT_EQ(called, 1);
}

TEST_F(TipTest, AToastTappedAwayEarlyClosesWithoutItsCallback) {
  TipPanel* toast = root_->Add<TipPanel>();
  ASSERT_NE(toast, nullptr);
  int called = 0;
  toast->Show("已复制", [&] { ++called; });
  // The toast is fully in view, but its callback is still to come.
  StepSeconds(1);
  toast->CloseBtn->Press();
  EXPECT_EQ(root_->Get<TipPanel>(), nullptr);
  // 3 s in total, well past the time of the callback, so closing early has cancelled it and not
  // just put it off.
  StepSeconds(2);
  EXPECT_EQ(called, 0);
}

// --- world canvas and followers ------------------------------------------------------------------

TEST_F(TipTest, TheWorldCanvasShowsNothingForZeroAndOtherwiseAPooledNumber) {
  engine::GameObject* canvas = engine::GameObject::Create("WorldCanvas");
  // The child is created before the component is added, so that it is there for WorldCanvas to
  // find.
  engine::GameObject::Create("Tip", canvas);
  auto* world = canvas->AddComponent<WorldCanvas>();
  EXPECT_EQ(WorldCanvas::Inst, world);
  EXPECT_NE(world->Tip, nullptr);

  // A zero must not even take an object out of the pool, hence the count of spawned tips.
  world->ShowTip({3, 5, 2}, 0);
  EXPECT_EQ(Pool_OBJ::pool->SpawnedCount("WorldTip"), 0);
  world->ShowTip({3, 5, 2}, 12.5f);
  EXPECT_EQ(ContentErrors(), "");
  ASSERT_EQ(Pool_OBJ::pool->SpawnedCount("WorldTip"), 1);
  engine::GameObject* tip = canvas->Find("WorldTip");
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->activeInHierarchy());
  // Only x and z come from the given point. The height of 5 is replaced by 0.1, which keeps the
  // number close to the ground.
  EXPECT_EQ(tip->transform().position(), (engine::Vec3{3, 0.1f, 2}));
  EXPECT_EQ(tip->Find("Tip/Text")->GetComponent<engine::Text>()->text(), "12.5");

  engine::GameObject::Destroy(canvas);
  Step();
  // Destroying the canvas must also clear Inst, or later callers would reach a dead object.
  EXPECT_EQ(WorldCanvas::Inst, nullptr);
}

TEST_F(TipTest, FollowTipShowsDoneOverTotalOrAPercentAndFillsItsBar) {
  struct Case {
    float start, end;  // end < 0: the one-argument form with `start` as the progress
    const char* text;
    float fill;
  };
  // The text cuts both numbers down to whole ones while the bar uses the exact values: 7.9 of 10.2
  // reads "7/10" but fills about 0.775. A total of 0 gives an empty bar instead of a division by
  // zero.
  const Case cases[] = {{0.5f, -1, "50%", 0.5f},  {1, -1, "100%", 1},       {0, -1, "0%", 0},
                        {3, 10, "3/10", 0.3f},     {7.9f, 10.2f, "7/10", 7.9f / 10.2f},
                        {4, 0, "4/0", 0}};
  engine::GameObject* tip = engine::GameObject::Create("FollowTip");
  engine::GameObject* progress = engine::GameObject::Create("Progress", tip);
  auto* bar = engine::GameObject::Create("ProgressValue", progress)->AddComponent<engine::UIImage>();
  auto* num = engine::GameObject::Create("Num", tip)->AddComponent<engine::Text>();
  auto* follow = tip->AddComponent<FollowTip>();
  for (const Case& c : cases) {
    if (c.end < 0) {
      follow->UpdateValue(c.start);
    } else {
      follow->UpdateValue(c.start, c.end);
    }
    EXPECT_EQ(num->text(), c.text) << c.start << " " << c.end;
    EXPECT_NEAR(bar->fillAmount(), c.fill, 1e-5) << c.start << " " << c.end;
  }
  // Once the camera is known the tip stays upright, whatever its parent does.
  Step();
  EXPECT_NE(follow->Cam.Get(), nullptr);
  // The tip is turned by 30 degrees from outside, and one frame later it must have set itself
  // upright again.
  tip->transform().SetLocalRotation(30);
  Step();
  EXPECT_NEAR(tip->transform().rotation(), 0, 1e-4);
}

TEST_F(TipTest, FollowersKeepToTheirTargetOnTheUIPlaneAndInTheWorld) {
  engine::GameObject* target = engine::GameObject::Create("Meat");
  target->transform().SetPosition({1, 2, 0});

  engine::GameObject* label = engine::GameObject::Create("Label", root_->Root);
  auto* onUI = label->AddComponent<UITipFollow>();
  // Init places the label at once, without a frame in between: target (1, 2) plus offset (0, 1) is
  // the world point (1, 3).
  onUI->Init(target, {0, 1, 0});
  // 234 pixels per world unit around the screen's centre.
  EXPECT_NEAR(label->transform().position().x, 540 + 234, 1e-2);
  EXPECT_NEAR(label->transform().position().y, 1170 + 3 * 234, 1e-2);
  target->transform().SetPosition({-1, 0, 0});
  Step();
  EXPECT_NEAR(label->transform().position().x, 540 - 234, 1e-2);
  EXPECT_NEAR(label->transform().position().y, 1170 + 234, 1e-2);
  // Init with only a point lets go of the target. The target's next move therefore has no effect,
  // and the label stays at the screen's centre.
  onUI->Init({0, 0, 0});
  target->transform().SetPosition({2, 2, 0});
  Step();
  EXPECT_NEAR(label->transform().position().x, 540, 1e-2);
  EXPECT_NEAR(label->transform().position().y, 1170, 1e-2);

  engine::GameObject* spark = engine::GameObject::Create("Spark");
  auto* effect = spark->AddComponent<FollowEffect>();
  // This follower works in world units and not on the UI plane: target (2, 2) with an offset of
  // -0.5 puts it at (2, 1.5) after a frame.
  effect->SetTarget(target, {0, -0.5f, 0});
  Step();
  EXPECT_EQ(spark->transform().position(), (engine::Vec3{2, 1.5f, 0}));
  target->transform().SetPosition({3, 1, 0});
  Step();
  EXPECT_EQ(spark->transform().position(), (engine::Vec3{3, 0.5f, 0}));
}

}  // namespace
}  // namespace game::panel_testing
