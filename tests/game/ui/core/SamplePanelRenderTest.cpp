#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Platform.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "game/audio/AudioAndPoolComponents.h"
#include "game/core/EvtDispatcher.h"
#include "game/ui/core/PanelComponents.h"
#include "game/ui/core/PopupPanel.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/tips/TipPanel.h"
#include "tests/support/EngineFixture.h"

namespace game::panel_testing {
namespace {

// The sample dialog: closes from its close button, its "give up" line and its backdrop.
class SamplePanel : public PopupPanel {
  PANFLIP_PANEL(SamplePanel)

 public:
  void Init() override {
    PopupPanel::Init();
    for (const char* path : {"Root/Close", "Root/Back"})
      gameObject().Find(path)->GetComponent<engine::Button>()->onClick.AddListener([this] { CloseBtnCB(); });
  }
  void CloseBtnCB() override { UIRoot::Inst->Close<SamplePanel>(true); }
};

// The real UI root and layouts from the build's content, drawn at half the reference size by
// the software renderer into a render target.
class SamplePanelRenderTest : public testing_support::EngineFixture {
 protected:
  static constexpr int kWidth = 540, kHeight = 1170;

  SamplePanelRenderTest() : EngineFixture(50, PANFLIP_CONTENT_DIR) {
    engine::RegisterUIComponents(engine_->registry());
    engine::RegisterSceneComponents(engine_->registry());
    RegisterAudioAndPoolComponents(engine_->registry());
    RegisterPanelComponents(engine_->registry());
    RegisterPanel<SamplePanel>(engine_->registry());
    engine::UISystem::Get().SetScreenSize({kWidth, kHeight});
    engine::UISystem::Get().SetRenderer(renderer_.get());
    engine::Resources::Get().Instantiate("UI/UIRoot");
  }
  ~SamplePanelRenderTest() override { engine::UISystem::Get().SetRenderer(nullptr); }

  static void SetUpTestSuite() {
    platform_ = engine::Platform::Create({.mode = engine::RunMode::Offscreen, .width = 64, .height = 64});
    ASSERT_NE(platform_, nullptr);
    renderer_ = engine::Renderer::Create(*platform_);
    ASSERT_NE(renderer_, nullptr);
  }
  static void TearDownTestSuite() {
    renderer_.reset();
    platform_.reset();
  }

  engine::Image Render() {
    engine::Renderer& r = *renderer_;
    const engine::TextureId target = r.CreateRenderTarget(kWidth, kHeight);
    r.PushTarget(target);
    r.Clear(engine::Color::FromHex(0xf3d9b1));  // stands in for the kitchen behind the UI
    engine::UISystem::Get().Draw(r);
    r.PopTarget();
    engine::Image pixels = r.ReadTarget(target);
    r.ReleaseTexture(target);
    return pixels;
  }

  std::string ContentErrors() const {
    std::string all;
    for (const auto& e : engine_->resources().errors().list()) all += e.ToString() + "\n";
    return all;
  }

  static int CountIn(const engine::Image& image, engine::Rect box, engine::Rgba8 colour, int tolerance) {
    int n = 0;
    for (int y = int(box.y); y < int(box.y + box.height); ++y)
      for (int x = int(box.x); x < int(box.x + box.width); ++x) n += image.At(x, y).Distance(colour) <= tolerance;
    return n;
  }

  static inline std::unique_ptr<engine::Platform> platform_;
  static inline std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(SamplePanelRenderTest, TheSampleDialogOpensThroughTheStackAndDrawsItsArtAndChineseTexts) {
  SamplePanel* panel = UIRoot::Inst->Add<SamplePanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ContentErrors(), "");
  Step(40);  // the backdrop's fade and the content's pop are over
  const engine::Image image = Render();
  ASSERT_FALSE(image.Empty());
  ASSERT_TRUE(engine::ImageFile::SavePng(image, "/tmp/sample_panel.png"));
  EXPECT_EQ(panel->canvas()->sortingOrder(), 3);

  engine::UISystem& ui = engine::UISystem::Get();
  auto box = [&](const char* path) { return ui.ScreenRect(panel->gameObject().Find(path)->transform()); };
  const engine::Rect frame = box("Root");
  EXPECT_NEAR(frame.width, 460, 0.01);  // half of 920 canvas units

  // The dimmed backdrop around the frame: the kitchen darkened by the cocoa veil.
  const engine::Rgba8 corner = image.At(8, 8);
  EXPECT_LT(corner.r, 0x80);
  EXPECT_GT(corner.r, corner.b);

  // The title band is orange with the white title on it.
  const engine::Rect title = box("Root/Name");
  EXPECT_GT(CountIn(image, title, {0xff, 0xa5, 0x31, 255}, 24), 400) << "the frame's title band";
  EXPECT_GT(CountIn(image, title, {0xff, 0xff, 0xff, 255}, 30), 150) << "领取奖励 in white";

  // The amount and the rich-text line, its number in red.
  EXPECT_GT(CountIn(image, box("Root/Num"), {0x5c, 0x3a, 0x2e, 255}, 40), 150) << "+30";
  EXPECT_GT(CountIn(image, box("Root/Info"), {0xe0, 0x30, 0x2a, 255}, 40), 15) << "the red 30";
  EXPECT_GT(CountIn(image, box("Root/Info"), {0x7a, 0x56, 0x46, 255}, 40), 150) << "the line in brown";

  // The violet advertisement button with its white label, the bacon, and the red close button.
  const engine::Rect ad = box("Root/ADButton");
  EXPECT_GT(CountIn(image, ad, {0xa7, 0x7b, 0xe8, 255}, 24), int(ad.width * ad.height / 4)) << "button_ad";
  EXPECT_GT(CountIn(image, box("Root/ADButton/Text"), {0xff, 0xff, 0xff, 255}, 30), 200) << "免费领取";
  EXPECT_GT(CountIn(image, box("Root/Icon"), {0xd9, 0x53, 0x4a, 255}, 30), 300) << "icon_bacon";
  EXPECT_GT(CountIn(image, box("Root/Close"), {0xf2, 0x56, 0x4e, 255}, 30), 300) << "button_close";
}

TEST_F(SamplePanelRenderTest, TheToastShowsItsMessageOnItsPlateOverTheDialog) {
  UIRoot::Inst->Add<SamplePanel>();
  TipPanel* toast = UIRoot::Inst->Add<TipPanel>();
  ASSERT_NE(toast, nullptr);
  toast->Show("数据重置成功！请重启游戏！", nullptr);
  EXPECT_EQ(ContentErrors(), "");
  Step(45);
  const engine::Image image = Render();
  ASSERT_TRUE(engine::ImageFile::SavePng(image, "/tmp/tip_panel.png"));

  const engine::Rect plate = engine::UISystem::Get().ScreenRect(toast->TipImg->transform());
  EXPECT_NEAR(plate.Center().y, kHeight / 2.0f - 60, 1);  // slid up to its place
  // The cocoa-tinted card, and the message in cream on it.
  const engine::Rgba8 card = engine::Rgba8::From(engine::Color::FromHex(0x5a3b30) * engine::Color::FromHex(0xfff6e5));
  EXPECT_GT(CountIn(image, plate, card, 10), int(plate.width * plate.height / 3)) << "the card";
  EXPECT_GT(CountIn(image, plate, {0xff, 0xf6, 0xe5, 255}, 40), 300) << "the message";
}

}  // namespace
}  // namespace game::panel_testing
