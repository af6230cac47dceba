/*
 * Draws the home screen and the two bacon popups offscreen and checks them by counting pixels near
 * an expected colour inside the box of a named element. Each test sets up the state, steps frames
 * until the picture has settled, renders one image and then measures it. The offscreen target is
 * shared by the suite and attached to the engine for each test. The thresholds are lower bounds,
 * so small differences in drawing do not fail a test, while a missing element does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/OffscreenUI.h"
#include "engine/platform/Platform.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UISystem.h"
#include "game/screens/BaconBoxPanel.h"
#include "game/screens/BaconEmptyPanel.h"
#include "tests/game/screens/HomeScreensTest.h"

namespace game::home_testing {
namespace {

// The home screens of the booted game drawn by the software renderer at half the reference size
// into a render target, saved to /tmp for a look, and checked for their main marks.
class HomeScreensRenderTest : public HomeFixture {
 protected:
  static constexpr int kWidth = testing_support::OffscreenUI::kWidth, kHeight = testing_support::OffscreenUI::kHeight;

  HomeScreensRenderTest() { testing_support::OffscreenUI::Attach(); }
  ~HomeScreensRenderTest() override { testing_support::OffscreenUI::Detach(); }

  static void SetUpTestSuite() { testing_support::OffscreenUI::Open(); }
  static void TearDownTestSuite() { testing_support::OffscreenUI::Close(); }

  // Clears to black before drawing, so places that nothing covers cannot count as a light mark.
  engine::Image Render(const std::string& file) {
    return testing_support::OffscreenUI::Render(engine::Color::FromHex(0x000000), file);
  }

  std::string ContentErrors() const {
    std::string all;
    for (const auto& e : engine_->resources().errors().list()) all += e.ToString() + "\n";
    return all;
  }

  // The path must exist under the panel, since the result of Find is used unchecked.
  engine::Rect Box(const BasePanel& panel, const char* path) const {
    return engine::UISystem::Get().ScreenRect(panel.gameObject().Find(path)->transform());
  }

  // Pixels outside the image are skipped, so an element that is partly off screen is measured by
  // its visible part alone, and one that is wholly outside gives 0.
  static int CountIn(const engine::Image& image, engine::Rect box, engine::Rgba8 colour, int tolerance) {
    int n = 0;
    for (int y = int(box.y); y < int(box.y + box.height); ++y)
      for (int x = int(box.x); x < int(box.x + box.width); ++x)
        if (x >= 0 && y >= 0 && x < image.Width() && y < image.Height()) n += image.At(x, y).Distance(colour) <= tolerance;
    return n;
  }

};

TEST_F(HomeScreensRenderTest, TheHomeScreenDrawsTheKitchenTheBarTheEntriesAndTheStartButton) {
  ASSERT_TRUE(booted_);
  SetBacon(12);
  // Gives the bar some frames to take up the new balance before the picture is drawn.
  Step(10);
  MainPanel* panel = home();
  const engine::Image image = Render("/tmp/MainPanel.png");
  // Checked before the colours, because a missing picture or font explains a low count better than
  // the count itself.
  EXPECT_EQ(ContentErrors(), "");
  ASSERT_FALSE(image.Empty());
  EXPECT_GT(CountIn(image, Box(*panel, "Currency/Currency1/Num"), {0x5c, 0x3a, 0x2e, 255}, 40), 100) << "12/30";
  EXPECT_GT(CountIn(image, Box(*panel, "Currency/Currency1/Icon"), {0xd9, 0x53, 0x4a, 255}, 30), 100) << "the bacon";
  EXPECT_GT(CountIn(image, Box(*panel, "Root/Middle/Start"), {0xff, 0xc9, 0x3c, 255}, 30), 2000) << "the yellow start button";
  EXPECT_GT(CountIn(image, Box(*panel, "Root/Middle/LevelInfo"), {0xff, 0xff, 0xff, 255}, 30), 100) << "第1关 in white";
  EXPECT_GT(CountIn(image, Box(*panel, "Root/Middle/Skin"), {0xff, 0xf6, 0xe5, 255}, 20), 1000) << "a cream entry card";
  EXPECT_GT(CountIn(image, Box(*panel, "Root/Top/Setting"), {0x5c, 0xb8, 0xf2, 255}, 30), 300) << "the blue settings button";
}

TEST_F(HomeScreensRenderTest, BothBaconPopupsDrawOverTheHomeScreen) {
  ASSERT_TRUE(booted_);
  for (const bool box : {false, true}) {
    // The casts give both branches the common type that the conditional operator needs.
    BasePanel* popup = box ? static_cast<BasePanel*>(UIRoot::Inst->Add<BaconBoxPanel>())
                           : static_cast<BasePanel*>(UIRoot::Inst->Add<BaconEmptyPanel>());
    ASSERT_NE(popup, nullptr);
    Step(40);  // the backdrop's fade and the frame's pop are over
    const engine::Image image = Render(box ? "/tmp/BaconBoxPanel.png" : "/tmp/BaconEmptyPanel.png");
    EXPECT_EQ(ContentErrors(), "");
    EXPECT_GT(CountIn(image, Box(*popup, "Root/Name"), {0xff, 0xff, 0xff, 255}, 30), 150) << "the white title";
    EXPECT_GT(CountIn(image, Box(*popup, "Root/Info"), {0xe0, 0x30, 0x2a, 255}, 40), 15) << "the red 30";
    EXPECT_GT(CountIn(image, Box(*popup, "Root/ADButton"), {0xa7, 0x7b, 0xe8, 255}, 24), 2000) << "the ad button, ready";
    popup->CloseBtnCB();
    // Lets the closed popup go away, so it cannot appear in the next one's picture.
    Step(2);
  }
}

}  // namespace
}  // namespace game::home_testing
