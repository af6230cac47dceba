/*
 * Renders a UI panel built from JSON content and samples its pixels, then drives the same panel
 * with a pointer and checks how bad fields are reported. Build turns a sample file into objects
 * through the engine's resources, Step runs a frame, and Render draws into a fresh target and
 * reads it back. Boxes to sample come mostly from the layout at run time, expected colours from
 * constants. Platform and renderer are shared by the suite, while the engine belongs to the single
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestSupport.h"

namespace engine {
namespace {

// Comments in the sample are allowed (the last argument); a missing or malformed file throws and
// so fails the test.
nlohmann::json LoadSample(const char* name) {
  std::ifstream file(std::string(PANFLIP_TEST_DATA_DIR) + "/ui/" + name);
  return nlohmann::json::parse(file, nullptr, true, true);
}

// The sample panel, built from content with the game's sprites, drawn at half the reference
// size by the software renderer.
class UIRenderTest : public testing_support::EngineFixture {
 protected:
  static constexpr int kWidth = 540, kHeight = 1170;

  // The UI types are registered before Build, since the content refers to them by name.
  UIRenderTest() : EngineFixture(50, PANFLIP_CONTENT_DIR) { RegisterUIComponents(engine_->registry()); }
  // The renderer outlives the test, so the UI system lets go of it here and the suite can destroy
  // it later.
  ~UIRenderTest() override { UISystem::Get().SetRenderer(nullptr); }

  static void SetUpTestSuite() {
    // This small size does not limit the picture, as Render draws into its own target of 540 by
    // 1170.
    platform_ = Platform::Create({.mode = RunMode::Offscreen, .width = 64, .height = 64});
    ASSERT_NE(platform_, nullptr);
    renderer_ = Renderer::Create(*platform_);
    ASSERT_NE(renderer_, nullptr);
  }
  static void TearDownTestSuite() {
    // The renderer was created on the platform, so it goes first.
    renderer_.reset();
    platform_.reset();
  }

  GameObject* Build(const char* name) {
    const nlohmann::json node = LoadSample(name);
    return engine_->resources().InstantiateNode(node, name, "", nullptr);
  }

  // The pixels are read out before the target is released. The pop has to match the push, or later
  // drawing would still go to this target.
  Image Render() {
    Renderer& r = *renderer_;
    const TextureId target = r.CreateRenderTarget(kWidth, kHeight);
    r.PushTarget(target);
    r.Clear(Color::Black());
    UISystem::Get().Draw(r);
    r.PopTarget();
    Image pixels = r.ReadTarget(target);
    r.ReleaseTexture(target);
    return pixels;
  }

  // Pixels in `box` (screen pixels) within `tolerance` of `colour` on every channel.
  static int CountIn(const Image& image, Rect box, Rgba8 colour, int tolerance) {
    int n = 0;
    for (int y = int(box.y); y < int(box.y + box.height); ++y)
      for (int x = int(box.x); x < int(box.x + box.width); ++x) n += image.At(x, y).Distance(colour) <= tolerance;
    return n;
  }

  static inline std::unique_ptr<Platform> platform_;
  static inline std::unique_ptr<Renderer> renderer_;
};

TEST_F(UIRenderTest, TheSamplePanelShowsItsFrameButtonTextsBarAndGreyIcon) {
  GameObject* panel = Build("SamplePanel.json");
  ASSERT_NE(panel, nullptr);
  // A panel can be built in spite of bad fields, so the null check above is not enough and the
  // errors are listed one by one.
  for (const ContentError& e : engine_->resources().errors().list()) ADD_FAILURE() << e.ToString();
  Step();
  const Image image = Render();
  ASSERT_FALSE(image.Empty());
  ASSERT_TRUE(ImageFile::SavePng(image, "/tmp/ui_sample.png"));
  EXPECT_EQ(UISystem::Get().screenSize(), (Vec2{kWidth, kHeight}));
  // 540 of 1080 and 1170 of 2340 both give 0.5, so width and height agree on the scale.
  EXPECT_FLOAT_EQ(panel->GetComponent<Canvas>()->scaleFactor(), 0.5f);

  // Screen boxes of the parts, from the layout itself (half the canvas units).
  UISystem& ui = UISystem::Get();
  const Rect button = ui.ScreenRect(panel->Find("Root/Start")->transform());
  EXPECT_NEAR(button.width, 300, 0.01);
  EXPECT_NEAR(button.Center().x, 270, 0.01);
  // The centre lies 210 pixels (420 canvas units) below the middle of the screen at 585: y 795,
  // which the pointer test presses.
  EXPECT_NEAR(button.Center().y, 585 + 210, 0.01);

  const Rgba8 backdrop{0x1e, 0x28, 0x3c, 255}, paper{0xfc, 0xe6, 0xc4, 255}, yellow{0xff, 0xc9, 0x3c, 255};
  EXPECT_EQ(image.At(10, 10).Distance(backdrop), 0) << "the backdrop fills the screen";
  EXPECT_LE(image.At(270, 500).Distance(paper), 4) << "the frame's inner panel, stretched from its middle cell";
  EXPECT_LE(image.At(270, 290).Distance({0xff, 0xa5, 0x31, 255}), 12) << "the frame's title band";

  // The button's face on both sides of its label, and the label's dark strokes on it.
  EXPECT_LE(image.At(int(button.x) + 30, int(button.Center().y)).Distance(yellow), 12);
  // The button spans about x 120 to 420: this sample sits near 390 and the one before near 150,
  // both clear of the label box.
  EXPECT_LE(image.At(int(button.x + button.width) - 30, int(button.Center().y)).Distance(yellow), 12);
  const Rect label{button.x + 60, button.y + 15, button.width - 120, button.height - 40};
  EXPECT_GT(CountIn(image, label, {0x5a, 0x3a, 0x1a, 255}, 40), 150) << "开始游戏 is drawn on the button";
  EXPECT_GT(CountIn(image, label, yellow, 12), 2000);
  // Layouts measure labels through the renderer: four CJK glyphs are about four ems wide.
  EXPECT_NEAR(panel->Find("Root/Start/Text")->GetComponent<Text>()->PreferredWidth(), 4 * 72, 4 * 72 * 0.1);

  // The rich-text line: its one red character, in the line's own brown elsewhere.
  const Rect info = ui.ScreenRect(panel->Find("Root/Info")->transform());
  EXPECT_GT(CountIn(image, info, {0xe0, 0x30, 0x2a, 255}, 40), 20);
  EXPECT_GT(CountIn(image, info, {0x5c, 0x3a, 0x2e, 255}, 40), 150);

  // The bar is filled to the slider's value: green on the left half, none on the right.
  const Rect bar = ui.ScreenRect(panel->Find("Root/Progress")->transform());
  const Rgba8 green{0x74, 0xd0, 0x5b, 255};
  // Both boxes stop 10 pixels short of the bar's middle and 20 short of its ends, so the fill's
  // edge at one half falls in neither.
  const Rect leftHalf{bar.x + 20, bar.y + 12, bar.width / 2 - 30, bar.height - 24};
  const Rect rightHalf{bar.Center().x + 10, bar.y + 12, bar.width / 2 - 30, bar.height - 24};
  EXPECT_GT(CountIn(image, leftHalf, green, 30), int(leftHalf.width * leftHalf.height / 3));
  EXPECT_EQ(CountIn(image, rightHalf, green, 30), 0);

  // The star is drawn, but in greys only: its body (the middle of its box) has no colour left.
  const Rect star = ui.ScreenRect(panel->Find("Root/Lock")->transform());
  int body = 0, coloured = 0;
  // Samples the middle 30% each way, which is 9% of the box.
  for (int y = int(star.y + star.height * 0.35f); y < int(star.y + star.height * 0.65f); ++y) {
    for (int x = int(star.x + star.width * 0.35f); x < int(star.x + star.width * 0.65f); ++x) {
      const Rgba8 p = image.At(x, y);
      body += p.Distance(paper) > 8;
      // Grey means that the channels lie close together: 120, 118, 123 have a spread of 5 and
      // pass. The paper has a spread of 56, so paper showing through would count as coloured too.
      coloured += std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 6;
    }
  }
  // Over nine tenths of the sampled area must differ from the paper, which shows that the star
  // covers it.
  EXPECT_GT(body, int(star.width * star.height * 0.3f * 0.3f * 0.9f));
  EXPECT_EQ(coloured, 0) << "a grey image has no colour left";
}

TEST_F(UIRenderTest, ThePanelFromContentWorksWithPointersAndReportsBadFields) {
  GameObject* panel = Build("SamplePanel.json");
  ASSERT_NE(panel, nullptr);
  int clicks = 0;
  panel->Find("Root/Start")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  // Nothing is drawn in this test, so the screen size is given by hand, and a frame runs before
  // the press.
  UISystem::Get().SetScreenSize({kWidth, kHeight});
  Step();
  InputEvent e;
  e.position = {270, 795};
  e.type = InputEventType::PointerDown;
  // Press and release are injected together and handled by the one Step that follows; that still
  // makes one click.
  Input::Current().Inject(e);
  e.type = InputEventType::PointerUp;
  Input::Current().Inject(e);
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(EventSystem::Get().IsPointerOverGameObject());
  EXPECT_EQ(panel->Find("Root/Progress")->GetComponent<Slider>()->value(), 0.5f);
  EXPECT_EQ(panel->Find("Root/Start/Text")->GetComponent<Text>()->text(), "开始游戏");

  LogCapture log;
  const nlohmann::json bad = nlohmann::json::parse(R"({
    "name": "Bad",
    "components": [
      { "type": "Image", "imageType": "Stretched", "border": [1, 2, 3], "fillAmount": 2 },
      { "type": "GridLayoutGroup", "constraintCount": 0 }
    ]
  })");
  // Counting starts here, so entries already in the list do not shift the indices below.
  const size_t before = engine_->resources().errors().list().size();
  GameObject* broken = engine_->resources().InstantiateNode(bad, "Bad.json", "", nullptr);
  ASSERT_NE(broken, nullptr);
  const auto& errors = engine_->resources().errors().list();
  // Stops the test before the indexing if the number is off. The four come in field order: the
  // rejected image type, a border with three numbers, a fill above 1 and a constraint count of 0.
  ASSERT_EQ(errors.size() - before, 4u);
  EXPECT_EQ(errors[before].file, "Bad.json");
  EXPECT_EQ(errors[before].where, "/components/0/imageType");
  EXPECT_EQ(errors[before + 1].where, "/components/0/border");
  EXPECT_EQ(errors[before + 2].where, "/components/0/fillAmount");
  EXPECT_EQ(errors[before + 3].where, "/components/1/constraintCount");
  // What could be read still stands, clamped.
  EXPECT_EQ(broken->GetComponent<UIImage>()->fillAmount(), 1);
}

}  // namespace
}  // namespace engine
