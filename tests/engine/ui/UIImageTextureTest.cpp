/*
 * Draws a UIImage that shows a two-pixel texture and counts matching pixels inside its box. The
 * constructor attaches the offscreen UI, builds canvas and image and creates the texture; a test
 * then sets the texture, draws and counts. Open and Close run once for the suite, Attach and
 * Detach around each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/OffscreenUI.h"

namespace engine {
namespace {

// An image showing a texture made at run time (what a camera snapshot is), drawn by the
// software renderer.
class UIImageTextureTest : public testing_support::UIFixture {
 protected:
  static void SetUpTestSuite() { testing_support::OffscreenUI::Open(); }
  static void TearDownTestSuite() { testing_support::OffscreenUI::Close(); }

  UIImageTextureTest() {
    testing_support::OffscreenUI::Attach();
    renderer_ = UISystem::Get().renderer();
    canvas_ = MakeCanvas("Canvas", 0, false);
    image_ = MakeImage("Picture", canvas_, {0, 0}, {400, 200})->GetComponent<UIImage>();
    // Two pixels: red on the left, blue on the right.
    Image pixels(2, 1);
    pixels.Set(0, 0, kRed);
    pixels.Set(1, 0, kBlue);
    texture_ = renderer_->CreateTexture(pixels);
  }
  ~UIImageTextureTest() override {
    // Also runs after the test that released the texture itself, so the id may already be gone
    // here.
    renderer_->ReleaseTexture(texture_);
    testing_support::OffscreenUI::Detach();
  }

  Image Draw() const { return testing_support::OffscreenUI::Render(Color::Black(), "/tmp/UIImageTexture.png"); }
  Rect Box(const UIImage& image) const { return UISystem::Get().ScreenRect(image.transform()); }
  // Edges are cut to whole pixels and the far ones are left out: x 10.6 with width 4 covers
  // columns 10 to 13. The two halves meet at the same cut, so no column counts twice.
  static int CountIn(const Image& image, Rect box, Rgba8 colour) {
    int n = 0;
    for (int y = int(box.y); y < int(box.y + box.height); ++y)
      for (int x = int(box.x); x < int(box.x + box.width); ++x) n += image.At(x, y).Distance(colour) <= 40;
    return n;
  }
  static Rect LeftHalf(Rect r) { return {r.x, r.y, r.width / 2, r.height}; }
  static Rect RightHalf(Rect r) { return {r.x + r.width / 2, r.y, r.width / 2, r.height}; }

  static constexpr Rgba8 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};
  Renderer* renderer_ = nullptr;
  GameObject* canvas_ = nullptr;
  UIImage* image_ = nullptr;
  TextureId texture_;
};

TEST_F(UIImageTextureTest, ATextureTakesThePlaceOfTheSpriteAndSizesTheImage) {
  image_->SetTexture(texture_);
  EXPECT_EQ(image_->texture(), texture_);
  EXPECT_EQ(image_->SpriteSize(), (Vec2{2, 1}));

  Image picture = Draw();
  const Rect box = Box(*image_);
  // Pixels in one half: a 200 by 100 box gives 10000, of which over 6000 must match. The rest
  // allows for mixed colours where red meets blue.
  const int half = int(box.width / 2 * box.height);
  EXPECT_GT(CountIn(picture, LeftHalf(box), kRed), half * 3 / 5);
  EXPECT_GT(CountIn(picture, RightHalf(box), kBlue), half * 3 / 5);

  // A copy shows the same texture without owning it.
  std::unique_ptr<Component> copy = image_->Clone();
  EXPECT_EQ(static_cast<UIImage&>(*copy).texture(), texture_);

  // Comes after the drawing, as it shrinks the image to 2 by 1.
  image_->SetNativeSize();
  EXPECT_EQ(image_->transform().rect().sizeDelta, (Vec2{2, 1}));
}

TEST_F(UIImageTextureTest, AReleasedTextureDrawsNothingAndNoTextureGoesBackToTheSprite) {
  // Neither texture pixel is green, so a plain quad in the image's own colour would show in the
  // count.
  image_->SetColor(Color::FromHex(0x00ff00));
  image_->SetTexture(texture_);
  renderer_->ReleaseTexture(texture_);
  Image picture = Draw();
  const Rect box = Box(*image_);
  EXPECT_EQ(CountIn(picture, box, kGreen), 0) << "no flat quad in place of a texture that went";
  EXPECT_EQ(CountIn(picture, box, kRed) + CountIn(picture, box, kBlue), 0);
  EXPECT_EQ(image_->SpriteSize(), Vec2{});

  // An empty id means no texture. The box measured above still holds, as the layout has not
  // changed.
  image_->SetTexture({});
  picture = Draw();
  EXPECT_GT(CountIn(picture, box, kGreen), int(box.width * box.height * 0.9f)) << "no sprite: the flat quad again";
}

}  // namespace
}  // namespace engine
