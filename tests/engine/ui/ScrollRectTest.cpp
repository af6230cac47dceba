#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UITestSupport.h"

namespace engine {
namespace {

// A 600 × 600 view over a column of content 1800 high, its top at the view's top.
class ScrollRectTest : public testing_support::UIFixture {
 protected:
  ScrollRectTest() {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    view_ = MakeImage("Scroll View", canvas, {0, 0}, {600, 600});
    content_ = MakeRect("Content", view_, {}, {});
    RectTransformData& r = content_->transform().rect();
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {0, 1800};
    row_ = MakeButton("Row", content_, {0, -100}, {500, 150}, &clicks_);
    row_->gameObject().transform().rect().anchorMin = {0.5f, 1};
    row_->gameObject().transform().rect().anchorMax = {0.5f, 1};
    scroll_ = view_->AddComponent<ScrollRect>(ScrollRectDef{.content = "Content", .horizontal = false});
    Step();
  }
  float Y() const { return content_->transform().rect().anchoredPosition.y; }

  GameObject* view_ = nullptr;
  GameObject* content_ = nullptr;
  Button* row_ = nullptr;
  ScrollRect* scroll_ = nullptr;
  int clicks_ = 0;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointer) {
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1, 1e-4) << "starts at the top";
  // Up by 300 in six moves of 50: the drag starts at the first move, past the 10 px threshold.
  scroll_->def().inertia = false;
  DragPath(At({0, 0}), At({0, 300}), 6);
  EXPECT_NEAR(Y(), 250, 1e-3);
  EXPECT_EQ(content_->transform().rect().anchoredPosition.x, 0) << "horizontal scrolling is off";
  EXPECT_EQ(clicks_, 0);
  // The row moved along with its content, on screen too.
  EXPECT_NEAR(ui_->ScreenRect(row_->transform()).Center().y, At({0, 200 + 250}).y, 1e-2);

  scroll_->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(Y(), 1200, 1e-3);
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0, 1e-4);
  scroll_->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(Y(), 600, 1e-3);
}

TEST_F(ScrollRectTest, ATapOnARowClicksButADragThatStartsOnItDoesNot) {
  Tap(At({0, 200}));
  EXPECT_EQ(clicks_, 1);
  DragPath(At({0, 200}), At({0, 400}), 4);
  EXPECT_EQ(clicks_, 1);
  EXPECT_GT(Y(), 100);
  EXPECT_FALSE(row_->IsPressed()) << "the drag took the press away";
}

TEST_F(ScrollRectTest, PulledPastAnEndItGivesWayAndSpringsBack) {
  struct Case {
    ScrollMovement movement;
    float lowestWhileHeld;  // bounds of the content's position with the finger still down
    float highestWhileHeld;
  };
  // Pulled down 300 at the top: clamped stays put; elastic follows less than the finger.
  const Case cases[] = {{ScrollMovement::Clamped, 0, 0}, {ScrollMovement::Elastic, -250, -60}};
  for (const Case& c : cases) {
    scroll_->def().movementType = c.movement;
    scroll_->SetVerticalNormalizedPosition(1);
    DragPath(At({0, 0}), At({0, -300}), 6, false);
    EXPECT_GE(Y(), c.lowestWhileHeld);
    EXPECT_LE(Y(), c.highestWhileHeld);
    Up(At({0, -300}));
    Step(50);  // one second
    EXPECT_NEAR(Y(), 0, 0.5) << "back at the top";
    EXPECT_EQ(scroll_->velocity(), (Vec2{}));
  }
}

TEST_F(ScrollRectTest, AFlungListGlidesToAStopWithinItsEnds) {
  scroll_->def().movementType = ScrollMovement::Clamped;
  DragPath(At({0, -200}), At({0, 200}), 4);
  const float released = Y();
  EXPECT_GT(scroll_->velocity().y, 0);
  Step(25);
  EXPECT_GT(Y(), released) << "it keeps going after the release";
  Step(500);
  EXPECT_EQ(scroll_->velocity(), (Vec2{}));
  EXPECT_LE(Y(), 1200.001f);
  EXPECT_GE(Y(), 0);

  // The wheel scrolls too: each step towards the player shows more of what is below.
  scroll_->SetVerticalNormalizedPosition(1);
  MoveTo(At({0, 0}));
  InputEvent wheel;
  wheel.type = InputEventType::Scroll;
  wheel.position = At({0, 0});
  wheel.scroll = {0, -2};
  Input::Current().Inject(wheel);
  Step();
  EXPECT_NEAR(Y(), 80, 1e-3);
}

}  // namespace
}  // namespace engine
