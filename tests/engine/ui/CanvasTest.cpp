#include <gtest/gtest.h>

#include "tests/engine/ui/UITestSupport.h"

namespace engine {
namespace {

TEST(CanvasScaler, ScalesByTheBlendOfWidthAndHeightRatios) {
  struct Case {
    CanvasScalerDef def;
    Vec2 screen;
    float scale;
  };
  const Case cases[] = {
      {{}, {1080, 2340}, 1},
      {{}, {1080, 1920}, 1920.0f / 2340},
      {{}, {2000, 1920}, 1920.0f / 2340},  // matching the height ignores the width
      {{.matchWidthOrHeight = 0}, {540, 2340}, 0.5f},
      {{.matchWidthOrHeight = 0.5f}, {540, 4680}, 1.25f},
      {{.mode = CanvasScaleMode::ConstantPixelSize, .scaleFactor = 2}, {100, 100}, 2},
  };
  for (const Case& c : cases) {
    const CanvasScaler scaler(c.def);
    EXPECT_FLOAT_EQ(scaler.ScaleFor(c.screen), c.scale) << c.screen.x << " x " << c.screen.y;
  }
}

class CanvasTest : public testing_support::UIFixture {};

TEST_F(CanvasTest, UiTransformsAreScreenPixelsAndStayInStepWithAnchoredPositions) {
  ui_->SetScreenSize({540, 1170});
  GameObject* canvas = MakeCanvas("UIRoot", 0);
  GameObject* corner = MakeRect("Corner", canvas, {40, -30}, {100, 100});
  RectTransformData& r = corner->transform().rect();
  r.anchorMin = r.anchorMax = {0, 1};  // hangs from the top-left corner
  ui_->UpdateLayout();
  EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 0.5f);
  EXPECT_EQ(canvas->transform().position(), (Vec3{270, 585, 0}));
  // 40 right of and 30 below the corner at half scale; world is y up from the screen's bottom.
  EXPECT_NEAR(corner->transform().position().x, 20, 1e-3);
  EXPECT_NEAR(corner->transform().position().y, 1170 - 15, 1e-3);
  EXPECT_EQ(ui_->ScreenRect(corner->transform()), (Rect{-5, -10, 50, 50}));

  // Moved through its transform (a tween, a drag in code): the anchored position follows.
  corner->transform().SetLocalPosition(corner->transform().localPosition() + Vec3{100, 0, 0});
  EXPECT_NEAR(ui_->ScreenRect(corner->transform()).x, 45, 1e-3) << "queries see it at once";
  ui_->UpdateLayout();
  EXPECT_NEAR(r.anchoredPosition.x, 140, 1e-3);
  // Moved by its anchored position: the transform follows.
  r.anchoredPosition = {0, 0};
  ui_->UpdateLayout();
  EXPECT_NEAR(corner->transform().position().x, 0, 1e-3);

  // A resize keeps elements on their anchors.
  ui_->SetScreenSize({1080, 2340});
  ui_->UpdateLayout();
  EXPECT_NEAR(corner->transform().position().y, 2340, 1e-3);

  // An element made in code and placed only by its transform keeps that place.
  GameObject* icon = GameObject::Create("Flying", canvas);
  icon->transform().rect().sizeDelta = {64, 64};
  icon->transform().SetPosition({300, 400, 0});
  ui_->UpdateLayout();
  EXPECT_NEAR(icon->transform().position().x, 300, 1e-3);
  EXPECT_NEAR(ui_->ScreenRect(icon->transform()).Center().y, 2340 - 400, 1e-3);
  EXPECT_NEAR(ui_->ScreenToLocal(icon->transform(), {300 + 10, 2340 - 400}).x, 10, 1e-3);
}

}  // namespace
}  // namespace engine
