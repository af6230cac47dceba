#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/scene/Camera.h"
#include "game/ui/widgets/CustomInputModule.h"
#include "game/ui/widgets/LockTimeUI.h"
#include "game/ui/widgets/UIArrow.h"
#include "game/ui/widgets/UIState.h"
#include "game/ui/widgets/UITool.h"
#include "tests/game/ui/widgets/WidgetTestSupport.h"

namespace game {
namespace {

using PointerWidgetsTest = widget_testing::WidgetFixture;

TEST(UIArrowEdgeTest, TheArrowSitsWhereTheLineFromTheCentreLeavesTheScreen) {
  const float w = 1080, h = 2340;
  enum Edge { Top, Bottom, Left, Right };
  struct Case {
    engine::Vec2 point;  // pixels, origin lower left
    Edge edge;
  };
  // The centre is (540, 1170). For (600, 3000) the offset is (60, 1830); shrunk by 1170/1830 it
  // reaches the top at about x = 578. For (3000, 1500) the offset is (2460, 330); shrunk by
  // 540/2460 it reaches the right side at about y = 1242. The first four targets lie straight
  // above, below or beside the centre, where one offset is 0.
  const Case cases[] = {
      {{540, 5000}, Top},     {{540, -100}, Bottom},  {{2000, 1170}, Right},  {{-500, 1170}, Left},
      {{600, 3000}, Top},     {{3000, 1500}, Right},  {{500, 3000}, Top},     {{-1000, 1400}, Left},
      {{600, -1000}, Bottom}, {{2000, 1000}, Right},  {{500, -1000}, Bottom}, {{-1000, 1000}, Left},
      // Exactly on a corner's diagonal: either edge is the corner.
      {{1080 + 540, 2340 + 1170}, Top},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "target at " << c.point.x << ", " << c.point.y);
    const engine::Vec2 p = UIArrow::EdgePoint(c.point, w, h);
    // A target level with the centre or straight above it has an offset of 0, and dividing by that
    // would give infinity or NaN.
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    switch (c.edge) {
      case Top: EXPECT_FLOAT_EQ(p.y, h); break;
      case Bottom: EXPECT_FLOAT_EQ(p.y, 0); break;
      case Left: EXPECT_FLOAT_EQ(p.x, 0); break;
      case Right: EXPECT_FLOAT_EQ(p.x, w); break;
    }
    EXPECT_TRUE(p.x >= -0.01f && p.x <= w + 0.01f && p.y >= -0.01f && p.y <= h + 0.01f);
    // On the way from the centre to the target.
    const engine::Vec2 toTarget = c.point - engine::Vec2{w / 2, h / 2};
    const engine::Vec2 toEdge = p - engine::Vec2{w / 2, h / 2};
    // The cross product is 0 when both vectors lie on one line. Divided by the target's distance
    // it is how far the point lies off that line, so the bound amounts to half a pixel for near
    // and far targets alike.
    EXPECT_NEAR(toTarget.x * toEdge.y - toTarget.y * toEdge.x, 0, 0.5f * toTarget.Length());
    // The cross product is also 0 for the opposite edge; a positive dot product rules that out.
    EXPECT_GT(toTarget.Dot(toEdge), 0);
  }
}

TEST_F(PointerWidgetsTest, AnArrowHidesWhileItsTargetIsOnScreenAndPointsAtItFromTheEdgeOtherwise) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->AddComponent<engine::Camera>(engine::CameraDef{.orthographicSize = 5, .isMain = true});
  engine::GameObject* target = engine::GameObject::Create("Meat");

  engine::GameObject* arrowObject = MakeRect("UIArrow", MakeCanvas());
  engine::GameObject* root = MakeRect("Root", arrowObject);
  MakeImage("Icon", root);
  auto* arrow = arrowObject->AddComponent<UIArrow>();
  // A scale other than 1 is set on purpose, to see SetTarget put it back.
  arrowObject->transform().SetLocalScale({2, 2, 1});
  arrow->SetTarget(target, "Icon/Currency/currency_0");
  EXPECT_EQ(arrowObject->transform().localScale(), engine::Vec3::One());
  EXPECT_EQ(arrow->Icon->sprite(), "Icon/Currency/currency_0");

  Step();
  // What is hidden is the Root child. The arrow itself must go on updating, or it could not show
  // again when the target leaves the screen.
  EXPECT_FALSE(root->activeSelf()) << "on screen";

  // Straight above: the top edge, pointing up.
  target->transform().SetPosition({0, 40, 0});
  Step();
  EXPECT_TRUE(root->activeSelf());
  EXPECT_NEAR(arrowObject->transform().position().x, 540, 0.5f);
  EXPECT_NEAR(arrowObject->transform().position().y, 2340, 0.5f);
  EXPECT_NEAR(arrowObject->transform().rotation(), 0, 0.01f);

  // Off to the right: the right edge, pointing right.
  target->transform().SetPosition({30, 0, 0});
  Step();
  EXPECT_NEAR(arrowObject->transform().position().x, 1080, 0.5f);
  EXPECT_NEAR(arrowObject->transform().position().y, 1170, 0.5f);
  // Brings the angle into -180 to 180, so 270 and -90 both count as pointing right. With 0
  // pointing up, turning right is negative.
  EXPECT_NEAR(std::remainder(arrowObject->transform().rotation(), 360.0f), -90, 0.01f);

  // The target gone, the arrow stays where it was.
  engine::GameObject::DestroyImmediate(target);
  // A frame has to pass with the target destroyed, since it is the arrow's update that would use
  // it.
  Step();
  EXPECT_TRUE(root->activeSelf());
}

TEST_F(PointerWidgetsTest, TheDayCountdownRunsDownToMidnightAndStartsTheNextDay) {
  engine::GameObject::Create("GameSupport")->AddComponent<GameSupport>();
  // The last day of a month, so the next midnight also changes the month.
  clock_->SetLocalNow(engine::DateTime::FromCivil(2025, 1, 31, 23, 59, 30));
  engine::GameObject* object = MakeRect("LockTime", MakeCanvas());
  engine::Text* text = MakeText("TimeValue", object);
  object->AddComponent<LockTimeUI>();

  struct Case {
    double after;  // seconds since 23:59:30
    const char* shown;
  };
  // Started seconds count in full: at 29.5 s half a second is left and 00:01 is shown. At 31.5 s
  // the new day is 1.5 s old, which leaves 23:59:58.5, shown as 23:59:59. Hours appear only when
  // there are any.
  const Case cases[] = {{0.2, "00:30"}, {29.5, "00:01"}, {31.5, "23:59:59"}};
  double elapsed = 0;
  for (const Case& c : cases) {
    // The cases give times from the start while RunFor takes a duration, so the steps are 0.2,
    // 29.3 and 2 seconds.
    RunFor(c.after - elapsed);
    elapsed = c.after;
    EXPECT_EQ(text->text(), c.shown) << c.after << " s after 23:59:30";
  }
  // Half a day later.
  clock_->SetLocalNow(engine::DateTime::FromCivil(2025, 2, 1, 11, 29, 59));
  RunFor(0.2);
  // From 11:29:59 to 24:00:00 it is 12:30:01.
  EXPECT_EQ(text->text(), "12:30:01");
  engine::GameObject::DestroyImmediate(object);
  // Time runs on after the text is gone: a tick still tied to the destroyed countdown would show
  // up here.
  RunFor(0.2);
}

TEST_F(PointerWidgetsTest, FocusFollowsThePointerAndLeavesOneFrameLate) {
  engine::GameObject* canvas = MakeCanvas();
  engine::GameObject* panel = MakeImage("Panel", canvas, {0, 0}, {400, 400});
  auto* state = panel->AddComponent<UIState>();
  auto* module = engine::GameObject::Create("EventSystem")->AddComponent<CustomInputModule>();

  MoveTo(At({0, 0}));
  Step();
  EXPECT_TRUE(state->IsFocuse);
  EXPECT_TRUE(module->HasFocusedObj());
  EXPECT_EQ(module->FocusedObj(), panel);
  // Hovering is not pressing: the level may still take a press elsewhere.
  EXPECT_FALSE(UITool::HasFocusedObj());

  MoveTo(At({0, 800}));
  Step();
  EXPECT_TRUE(state->IsFocuse) << "still focused in the frame it was left";
  EXPECT_FALSE(module->HasFocusedObj());
  Step();
  EXPECT_FALSE(state->IsFocuse);

  // A finger on the UI, a finger beside it, the mouse held on it, the Space key.
  Down(At({0, 0}), 1);
  Step();
  EXPECT_TRUE(UITool::HasFocusedObj());
  Up(At({0, 0}), 1);
  Step();
  Down(At({0, 800}), 1);
  Step();
  EXPECT_FALSE(UITool::HasFocusedObj());
  Up(At({0, 800}), 1);
  Step();
  Down(At({0, 0}));
  Step();
  EXPECT_TRUE(UITool::HasFocusedObj());
  Up(At({0, 0}));
  Step();
  MoveTo(At({0, 800}));
  engine::InputEvent space;
  space.type = engine::InputEventType::KeyDown;
  space.key = engine::Key::Space;
  engine::Input::Current().SetFingerKeys({engine::Key::Space});
  engine::Input::Current().Inject(space);
  Step();
  EXPECT_TRUE(engine::Input::Current().GetPrimaryPress());
  EXPECT_FALSE(UITool::HasFocusedObj()) << "Space is stopped by dialogs only";
}

}  // namespace
}  // namespace game
