// The tutorial overlay's tools drawn by the software renderer, saved to /tmp/TutorialPanel_*.png
// for a look: the spotlight darkens everything but its hole, and the information box, the
// banner and a picture card show their art.

#include <gtest/gtest.h>

#include "engine/ui/UISystem.h"
#include "game/tutorial/TutorialPanel.h"
#include "tests/game/tutorial/TutorialFixture.h"
#include "tests/support/OffscreenUI.h"

namespace game::tutorial_testing {
namespace {

const engine::Color kClear = engine::Color::FromHex(0xf3d9b1);

class TutorialRenderTest : public TutorialFixture {
 protected:
  TutorialRenderTest() { testing_support::OffscreenUI::Attach(); }
  ~TutorialRenderTest() override { testing_support::OffscreenUI::Detach(); }
  static void SetUpTestSuite() { testing_support::OffscreenUI::Open(); }
  static void TearDownTestSuite() { testing_support::OffscreenUI::Close(); }

  engine::Image Render(const std::string& name) {
    return testing_support::OffscreenUI::Render(kClear, "/tmp/TutorialPanel_" + name + ".png");
  }
  // How far a pixel is from the clear colour, summed over the channels.
  static int Off(const engine::Image& image, engine::Vec2 at) {
    const engine::Rgba8 p = image.At(int(at.x), int(at.y));
    const engine::Rgba8 c{0xf3, 0xd9, 0xb1, 255};
    return std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b);
  }
};

TEST_F(TutorialRenderTest, TheSpotlightDarkensAllButItsHole) {
  TutorialPanel* panel = Open();
  engine::GameObject* target = engine::GameObject::Create("Target");
  panel->SetTarget(false, false, target, nullptr);
  // A UI point a quarter up the screen, in the middle.
  const engine::Vec2 screen{270, 877};
  const engine::Vec2 world = engine::UISystem::Get().ScreenToWorld(screen);
  panel->FocusTo({world.x, world.y, 0}, 200);
  StepSeconds(1);
  EXPECT_EQ(ContentErrors(), "");
  const engine::Image image = Render("Spotlight");
  EXPECT_LT(Off(image, screen), 10) << "the hole shows what is below";
  EXPECT_GT(Off(image, {270, 200}), 200) << "above it, darkened";
  EXPECT_GT(Off(image, {20, 877}), 200) << "beside it, darkened";
}

TEST_F(TutorialRenderTest, TheInformationBoxTheBannerAndAPictureCardShowTheirArt) {
  TutorialPanel* panel = Open();
  Step();
  panel->ShowInfo("按住屏幕把锅翻起来，培根就会飞出去！", nullptr);
  panel->ShowInfoScrollBanner("培根在锅外停稳就过关！", false);
  StepSeconds(1);
  const engine::Image info = Render("Info");
  const engine::Rect box = engine::UISystem::Get().ScreenRect(panel->gameObject().Find("InfoRoot/Image")->transform());
  EXPECT_GT(Off(info, box.Center()), 30) << "the box is drawn";
  panel->CloseInfo();
  panel->HideInfoScrollBanner();

  panel->ShowImage({}, 1, nullptr);
  StepSeconds(0.5);
  const engine::Image card = Render("Card");
  const engine::Rect cardBox = engine::UISystem::Get().ScreenRect(panel->gameObject().Find("ImageRoot/Toss")->transform());
  EXPECT_GT(cardBox.width, 300);
  EXPECT_GT(Off(card, {cardBox.x + 20, cardBox.y + cardBox.height / 2}), 20);

  panel->HideImage();
  // Without a level camera world points are UI points.
  engine::GameObject* from = engine::GameObject::Create("From");
  engine::GameObject* to = engine::GameObject::Create("To");
  from->transform().SetPosition({150, 500, 0});
  to->transform().SetPosition({400, 800, 0});
  panel->StartHandMove(false, &from->transform(), &to->transform());
  StepSeconds(1);
  Render("DragHand");
}

}  // namespace
}  // namespace game::tutorial_testing
