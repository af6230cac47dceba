/*
 * Puts a system screen up in each test, lets it settle, draws it in software into an image and
 * counts the pixels near an expected colour inside a named part of the layout. The offscreen
 * target is opened once for the suite, and each test attaches its own fresh UI to it. Box turns a
 * layout path into a pixel rectangle, and CountIn or GreenFraction measures the picture there. A
 * panel has to be filled and stepped before Render, because the picture holds just the state of
 * that moment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/OffscreenUI.h"
#include "engine/platform/Platform.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UISystem.h"
#include "game/level/MainGameControl.h"
#include "game/screens/ADPanel.h"
#include "game/screens/ColorDropdown.h"
#include "game/screens/LevelItem.h"
#include "game/screens/LevelPanel.h"
#include "game/screens/LoadPanel.h"
#include "game/screens/NewRewardPanel.h"
#include "game/screens/PrivacyPanel.h"
#include "game/screens/RewardPanel.h"
#include "game/screens/Root.h"
#include "game/screens/SettingPanel.h"
#include "game/screens/ShopPanel.h"
#include "game/screens/UnlockNewPanel.h"
#include "tests/game/screens/SystemScreensFixture.h"

namespace game::system_screens_testing {
namespace {

// Each screen drawn by the software renderer at half the reference size into a render target,
// saved to /tmp/<ClassName>.png for a look, and checked for the art that makes it.
class SystemScreensRenderTest : public SystemScreensFixture {
 protected:
  static constexpr int kWidth = testing_support::OffscreenUI::kWidth, kHeight = testing_support::OffscreenUI::kHeight;

  // The base fixture has already built the UI root when this attaches, and the destructor detaches
  // before the base fixture is torn down.
  SystemScreensRenderTest() { testing_support::OffscreenUI::Attach(); }
  ~SystemScreensRenderTest() override { testing_support::OffscreenUI::Detach(); }

  // The target is shared by the whole suite, so a test may attach and detach but must not open or
  // close it.
  static void SetUpTestSuite() { testing_support::OffscreenUI::Open(); }
  static void TearDownTestSuite() { testing_support::OffscreenUI::Close(); }

  // Draws the UI over a kitchen-coloured clear and saves it as /tmp/<name>.png.
  engine::Image Render(const std::string& name) {
    // The name becomes the file name, so two pictures of one panel need different names or the
    // later one overwrites the earlier.
    return testing_support::OffscreenUI::Render(engine::Color::FromHex(0xf3d9b1), "/tmp/" + name + ".png");
  }

  // A wrong path is recorded as a failure but does not stop the test: the empty rectangle returned
  // then gives the pixel counters nothing to count.
  engine::Rect Box(const engine::Component& panel, const char* path) {
    engine::GameObject* o = panel.gameObject().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? engine::UISystem::Get().ScreenRect(o->transform()) : engine::Rect{};
  }

  // Counts the pixels whose distance from the colour is at most the tolerance. The box is in image
  // pixels, is cut to the image, and leaves out its far edge. A box at x = -3.5 with width 10
  // covers columns 0 to 5, since 6.5 is truncated to 6.
  static int CountIn(const engine::Image& image, engine::Rect box, engine::Rgba8 colour, int tolerance) {
    int n = 0;
    for (int y = std::max(0, int(box.y)); y < std::min(image.Height(), int(box.y + box.height)); ++y)
      for (int x = std::max(0, int(box.x)); x < std::min(image.Width(), int(box.x + box.width)); ++x)
        n += image.At(x, y).Distance(colour) <= tolerance;
    return n;
  }

  // The share of the box's middle line that is green (green well above red and blue).
  static float GreenFraction(const engine::Image& image, engine::Rect box) {
    // One row is enough for a horizontal bar. The row is not cut to the image, so the box has to
    // lie inside it.
    const int y = int(box.y + box.height / 2);
    int green = 0;
    for (int x = int(box.x); x < int(box.x + box.width); ++x) {
      const engine::Rgba8 p = image.At(x, y);
      // The channels are compared with a margin instead of an exact colour, so shading along the
      // bar does not matter. For 74D05B, 208 is above 116 + 40 and 91 + 40, so it counts; white
      // fails because 255 is not above 295.
      green += p.g > p.r + 40 && p.g > p.b + 40;
    }
    // A box without width gives 0 instead of a division by zero.
    return box.width > 0 ? float(green) / box.width : 0;
  }

};

// Colours that several screens share. They are matched with a tolerance, so pixels slightly
// blended at an edge still count.
const engine::Rgba8 kGreen{0x74, 0xd0, 0x5b, 255};
const engine::Rgba8 kCocoa{0x5c, 0x3a, 0x2e, 255};
const engine::Rgba8 kWhite{0xff, 0xff, 0xff, 255};

TEST_F(SystemScreensRenderTest, LoadPanel) {
  LoadPanel* panel = root_->Add<LoadPanel>();
  ASSERT_NE(panel, nullptr);
  // No callback is needed, as the picture is taken well before the 1.5 s are over.
  panel->Show(1.5f, nullptr);
  StepSeconds(0.8);
  // Content errors pile up over every load so far, so checking here covers the fixture's own loads
  // as well as this panel's.
  EXPECT_EQ(ContentErrors(), "");
  const engine::Image image = Render("LoadPanel");
  // 0.8 s into a fill of 1.45 s: a little over half of the bar is green.
  const float filled = GreenFraction(image, Box(*panel, "Root/Progress"));
  // 0.8 / 1.45 is about 0.55, and the two bounds leave a tenth on either side.
  EXPECT_GT(filled, 0.45f);
  EXPECT_LT(filled, 0.65f);
  EXPECT_GT(CountIn(image, Box(*panel, "Root/Title"), {0xff, 0xa5, 0x31, 255}, 30), 500) << "the name";
}

TEST_F(SystemScreensRenderTest, PrivacyPanel) {
  // The loading screen lies underneath, so the picture also shows that the dialog is drawn over
  // another panel.
  root_->Add<LoadPanel>();
  PrivacyPanel* panel = root_->Add<PrivacyPanel>();
  ASSERT_NE(panel, nullptr);
  Step(5);
  EXPECT_EQ(ContentErrors(), "");
  const engine::Image image = Render("PrivacyPanel");
  const engine::Rect yes = Box(*panel, "Root/Yes");
  // The bound is a third of the button's own area, so it follows the layout if the button is
  // resized and leaves room for the label.
  EXPECT_GT(CountIn(image, yes, kGreen, 30), int(yes.width * yes.height / 3)) << "同意并继续 on green";
  EXPECT_GT(CountIn(image, yes, kWhite, 30), 300) << "its label";
  EXPECT_GT(CountIn(image, Box(*panel, "Root/Text_1"), kCocoa, 40), 2000) << "the consent text";
  EXPECT_GT(CountIn(image, Box(*panel, "Root/Privacy"), {0x2f, 0x82, 0xc8, 255}, 40), 200) << "the link";
}

TEST_F(SystemScreensRenderTest, SettingPanel) {
  // Set before the panel is opened, so that it opens with this switch already off and the picture
  // holds one switch of either kind.
  playerInfo.SFXScale = 0;
  SettingPanel* panel = root_->Add<SettingPanel>();
  ASSERT_NE(panel, nullptr);
  // 40 steps are 0.8 s, which lets movement in the popup end before the picture is taken.
  Step(40);
  EXPECT_EQ(ContentErrors(), "");
  const engine::Image image = Render("SettingPanel");
  // Music on: the green track; sound effects off: the grey one.
  const engine::Rect music = Box(*panel, "Root/Music/MusicBtn");
  const engine::Rect sfx = Box(*panel, "Root/SFX/SFXBtn");
  EXPECT_GT(CountIn(image, music, kGreen, 30), int(music.width * music.height / 4));
  // A few stray pixels are allowed here, where a strict zero could trip over blended edges.
  EXPECT_LT(CountIn(image, sfx, kGreen, 30), 20);
  EXPECT_GT(CountIn(image, sfx, {0xcf, 0xc7, 0xbc, 255}, 30), int(sfx.width * sfx.height / 4));
  EXPECT_GT(CountIn(image, Box(*panel, "Root/LV"), {0x9e, 0x95, 0x8a, 255}, 40), 40) << "the version";
}

TEST_F(SystemScreensRenderTest, ColorDropdownOpen) {
  SettingPanel* panel = root_->Add<SettingPanel>();
  ASSERT_NE(panel, nullptr);
  Step(40);
  auto* dropdown = panel->gameObject().Find("Root/BackColor/ColorDropdown")->GetComponent<ColorDropdown>();
  ASSERT_NE(dropdown, nullptr);
  // The list has to be opened before its items can be looked up, and the two steps after it let
  // the new items take their places.
  dropdown->Show();
  Step(2);
  EXPECT_EQ(ContentErrors(), "");
  const engine::Image image = Render("ColorDropdown");
  // The third swatch is the dark grey 393E46.
  engine::GameObject* item = dropdown->list()->Find("Viewport/Content")->GetChild(3);
  ASSERT_NE(item, nullptr);
  // The rectangle is that of the swatch image inside the item, so the item's own background does
  // not count.
  const engine::Rect swatch = engine::UISystem::Get().ScreenRect(item->Find("ItemImage")->transform());
  EXPECT_GT(CountIn(image, swatch, {0x39, 0x3e, 0x46, 255}, 20), int(swatch.width * swatch.height / 3));
}

TEST_F(SystemScreensRenderTest, SettingPanelDuringALevel) {
  MainGameControl level;  // only its presence counts
  MainGameControl::Inst = &level;
  SettingPanel* panel = root_->Add<SettingPanel>();
  // Cleared right after the panel is opened, which is when the panel looks for a level. Doing it
  // before the assertion means an early return cannot leave the pointer aimed at a local that is
  // gone.
  MainGameControl::Inst = nullptr;
  ASSERT_NE(panel, nullptr);
  Step(40);
  const engine::Image image = Render("SettingPanel_level");
  const engine::Rect back = Box(*panel, "Root/Back");
  EXPECT_GT(CountIn(image, back, {0xff, 0xc9, 0x3c, 255}, 30), int(back.width * back.height / 3)) << "返回首页";
  // The drawing is at half size, so the tall layout of 1300 comes to about 650 and the short one
  // of 1050 to about 525. The bound of 640 tells them apart.
  EXPECT_GT(Box(*panel, "Root").height, 640) << "the tall content";
}

TEST_F(SystemScreensRenderTest, LevelPanel) {
  // Levels 1 to 5 are open, which makes item 0 an open card and item 5, level 6, the first locked
  // one.
  for (int level = 1; level <= 5; ++level) world().SetLevelState(level, 1);
  LevelPanel* panel = root_->Add<LevelPanel>();
  ASSERT_NE(panel, nullptr);
  Step(5);
  EXPECT_EQ(ContentErrors(), "");
  const engine::Image image = Render("LevelPanel");
  // Stops the test before item 5 is read from a list that is too short.
  ASSERT_GE(panel->Items().size(), 6u);
  // An open card shows its number in cocoa (on the band under its map's picture); a locked one
  // shows the gold padlock.
  EXPECT_GT(CountIn(image, Box(*panel->Items()[0], "LevelInfo"), kCocoa, 40), 50);
  EXPECT_GT(CountIn(image, Box(*panel->Items()[5], "Lock/Padlock"), {0xff, 0xd2, 0x3f, 255}, 40), 200);
}

TEST_F(SystemScreensRenderTest, NewRewardPanel) {
  NewRewardPanel* panel = root_->Add<NewRewardPanel>();
  ASSERT_NE(panel, nullptr);
  // The icon is given after opening, by resource path, and a path that cannot be loaded would show
  // up in the content errors below.
  panel->InitIcon("Icon/Skin/Skin_Pan_icon_02");
  Step(40);
  EXPECT_EQ(ContentErrors(), "");
  const engine::Image image = Render("NewRewardPanel");
  const engine::Rect icon = Box(*panel, "Root/Icon");
  EXPECT_GT(CountIn(image, icon, kCocoa, 30), 300) << "the skin's outline";
}

TEST_F(SystemScreensRenderTest, ADPanel) {
  // The panel is put up directly, so no advertisement has to be running for this picture.
  ADPanel* panel = root_->Add<ADPanel>();
  ASSERT_NE(panel, nullptr);
  Step(5);
  EXPECT_EQ(ContentErrors(), "");
  const engine::Image image = Render("ADPanel");
  EXPECT_GT(CountIn(image, Box(*panel, "Root/Icon"), {0x5c, 0xb8, 0xf2, 255}, 30), 300) << "the video icon";
  EXPECT_GT(CountIn(image, Box(*panel, "Root/Title"), kCocoa, 40), 200) << "广告加载中";
}

TEST_F(SystemScreensRenderTest, ShopPanel) {
  ShopPanel* panel = root_->Add<ShopPanel>();
  ASSERT_NE(panel, nullptr);
  // The shop opens on the equipment tab, so this switch is what brings up the resources checked
  // below. The 30 steps, 0.6 s, let the tab marker reach its place.
  panel->ResourceBtnCB();
  Step(30);
  EXPECT_EQ(ContentErrors(), "");
  const engine::Image image = Render("ShopPanel");
  // The expected colour comes from the panel's own constant, so the check follows a change of the
  // highlight colour.
  EXPECT_GT(CountIn(image, Box(*panel, "Root/BtnList/Resource/Text"), engine::Rgba8::From(ShopPanel::SelectColor), 30), 100)
      << "the selected tab's label";
  EXPECT_GT(CountIn(image, Box(*panel, "Root/ResourcesRoot/Icon"), {0x5c, 0xb8, 0xf2, 255}, 60), 200) << "the diamond";
}

TEST_F(SystemScreensRenderTest, RewardPanel) {
  RewardPanel* panel = root_->Add<RewardPanel>();
  ASSERT_NE(panel, nullptr);
  // Both amounts are positive because a row whose amount is zero or negative is hidden.
  panel->Init(30, 5);
  Step(40);
  EXPECT_EQ(ContentErrors(), "");
  const engine::Image image = Render("RewardPanel");
  EXPECT_GT(CountIn(image, Box(*panel, "Root/Top/List/Coin/Icon"), {0xd9, 0x53, 0x4a, 255}, 30), 300) << "the bacon";
  EXPECT_GT(CountIn(image, Box(*panel, "Root/Close"), kGreen, 30), 1000) << "收下";
}

TEST_F(SystemScreensRenderTest, UnlockNewPanel) {
  UnlockNewPanel* panel = root_->Add<UnlockNewPanel>();
  ASSERT_NE(panel, nullptr);
  // Without a target or a callback the reveal still has to play up to the point where the picture
  // is taken.
  panel->Init("铜锅", "Icon/Skin/Skin_Pan_icon_02", nullptr, nullptr);
  // The moment matters at both ends: earlier the title and name may still be scaled down, and much
  // later the panel has closed itself.
  StepSeconds(2.4);  // the lock has fallen away, the title and the name are out
  EXPECT_EQ(ContentErrors(), "");
  const engine::Image image = Render("UnlockNewPanel");
  EXPECT_GT(CountIn(image, Box(*panel, "Root/Title"), {0xf2, 0x56, 0x4e, 255}, 30), 1000) << "the ribbon";
  EXPECT_GT(CountIn(image, Box(*panel, "Root/Info/Name"), kCocoa, 40), 150) << "the name";
}

TEST_F(SystemScreensRenderTest, Root) {
  Root* panel = root_->Add<Root>();
  ASSERT_NE(panel, nullptr);
  Step(5);
  EXPECT_EQ(ContentErrors(), "");
  const engine::Image image = Render("Root");
  // The title hangs directly under this panel, so the path has no leading Root part as the other
  // screens' paths do.
  EXPECT_GT(CountIn(image, Box(*panel, "Name"), kWhite, 30), 150) << "the title";
}

}  // namespace
}  // namespace game::system_screens_testing
