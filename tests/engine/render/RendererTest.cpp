#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};

std::string Data(const char* name) { return std::string(PANFLIP_TEST_DATA_DIR) + "/render/" + name; }

// Adds one for each line that contains the text, so a line that repeats it still counts once.
int LinesMentioning(const LogCapture& log, std::string_view part) {
  int n = 0;
  for (const auto& line : log.Lines()) n += line.text.find(part) != std::string::npos;
  return n;
}

// One whole frame drawn into `target` over black by `draw`, its pixels read before the target
// is popped (so that what the frame's end frees is seen by the next frame, as in the game).
Image FrameInto(Renderer& r, TextureId target, const std::function<void()>& draw) {
  r.BeginFrame(Color::Black());
  r.PushTarget(target);
  r.Clear(Color::Black());
  draw();
  Image pixels = r.ReadPixels();
  r.PopTarget();
  r.EndFrame();
  return pixels;
}

// Creates the directory but not the file. The process id in its name keeps test processes that run
// at the same time from overwriting each other's files.
std::filesystem::path TempFile(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("panflip_render_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir / name;
}

// Draws with the offscreen software renderer into render targets and reads the pixels back.
class RendererTest : public ::testing::Test {
 protected:
  // A failed ASSERT returns from this function at once, so a null platform is never dereferenced
  // to create the renderer.
  static void SetUpTestSuite() {
    platform_ = Platform::Create({.mode = RunMode::Offscreen, .width = 64, .height = 64});
    ASSERT_NE(platform_, nullptr);
    renderer_ = Renderer::Create(*platform_);
    ASSERT_NE(renderer_, nullptr);
  }
  // Goes in reverse order of creation: the renderer was built on the platform, so it has to go
  // first.
  static void TearDownTestSuite() {
    renderer_.reset();
    platform_.reset();
  }

  Renderer& R() { return *renderer_; }

  // Runs the callback on a new target of the given size and returns what it drew. The clear comes
  // first so that untouched pixels hold a known background, and the read comes before the release
  // because a released target reads back as an empty image. The callback must pop every target and
  // clip it pushes, or the PopTarget here would not match the push above.
  Image Draw(int width, int height, const std::function<void(Renderer&)>& draw, Color background = Color::Black()) {
    const TextureId target = R().CreateRenderTarget(width, height);
    R().PushTarget(target);
    R().Clear(background);
    draw(R());
    R().PopTarget();
    Image pixels = R().ReadTarget(target);
    R().ReleaseTexture(target);
    return pixels;
  }

  // A renderer of its own, so that no earlier draw has rasterised anything yet.
  struct Fresh {
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Renderer> renderer;
  };
  static Fresh FreshRenderer() {
    Fresh f;
    f.platform = Platform::Create({.mode = RunMode::Offscreen, .width = 8, .height = 8});
    if (f.platform) f.renderer = Renderer::Create(*f.platform);
    return f;
  }

  // One instance serves all tests of the suite. Being inline, the members need no definition
  // outside the class.
  static inline std::unique_ptr<Platform> platform_;
  static inline std::unique_ptr<Renderer> renderer_;
};

TEST_F(RendererTest, SpritesShowTheirCornersWhereTintRotationAndFlipPutThem) {
  const TextureId quadrants = R().LoadTexture(Data("quadrants.svg"));
  ASSERT_TRUE(quadrants.IsValid());
  EXPECT_EQ(R().TextureSize(quadrants), (Vec2{32, 32}));

  // The four colours are what the corners of the drawn quad must show, as seen on the canvas and
  // not in the image.
  struct Case {
    const char* name;
    float rotation;
    bool flipX, flipY;
    Color tint;
    ImageMode mode;
    Rgba8 topLeft, topRight, bottomLeft, bottomRight;
  };
  const Color white = Color::White();
  // The unturned image has red and green on top, blue and white below. A turn of 90 brings the top
  // right green to the top left, so positive angles run counter-clockwise on screen. A tint
  // multiplies each channel: white under {1, 0.5, 0} becomes 255, 128, 0, and blue becomes black.
  // Half alpha over black leaves 255 * 0.5, about 128.
  const Case cases[] = {
      {"plain", 0, false, false, white, ImageMode::Simple, kRed, kGreen, kBlue, kWhite},
      {"rotated 90° counter-clockwise", 90, false, false, white, ImageMode::Simple, kGreen, kWhite, kRed, kBlue},
      {"rotated as a mesh", 90, false, false, white, ImageMode::Sliced, kGreen, kWhite, kRed, kBlue},
      {"rotated -90°", -90, false, false, white, ImageMode::Simple, kBlue, kRed, kWhite, kGreen},
      {"flipped x", 0, true, false, white, ImageMode::Simple, kGreen, kRed, kWhite, kBlue},
      {"flipped y", 0, false, true, white, ImageMode::Simple, kBlue, kWhite, kRed, kGreen},
      {"tinted", 0, false, false, {1, 0.5f, 0, 1}, ImageMode::Simple, kRed, {0, 128, 0, 255}, kBlack,
       {255, 128, 0, 255}},
      {"half transparent over black", 0, false, false, {1, 1, 1, 0.5f}, ImageMode::Simple, {128, 0, 0, 255},
       {0, 128, 0, 255}, {0, 0, 128, 255}, {128, 128, 128, 255}},
  };
  for (const auto& c : cases) {
    const Image img = Draw(128, 128, [&](Renderer& r) {
      // A 64 pixel quad centred on (64, 64) covers 32 to 96 on both axes. The samples at 48 and 80
      // are thus the middles of its quarters, far from the seams, and (20, 20) lies outside.
      // Quarter turns and flips keep the same square.
      SpriteDraw d = SpriteDraw::At(quadrants, {64, 64}, {64, 64});
      d.rotation = c.rotation;
      d.flipX = c.flipX;
      d.flipY = c.flipY;
      d.tint = c.tint;
      d.mode = c.mode;
      // The border scale equals the enlargement of the image from 32 to 64, so the sliced sprite
      // should look just like the simple one and can share its expected corners.
      if (c.mode == ImageMode::Sliced) {
        d.border = {1, 1, 1, 1};
        d.borderScale = 2;
      }
      r.DrawSprite(d);
    });
    EXPECT_LE(img.At(48, 48).Distance(c.topLeft), 2) << c.name;
    EXPECT_LE(img.At(80, 48).Distance(c.topRight), 2) << c.name;
    EXPECT_LE(img.At(48, 80).Distance(c.bottomLeft), 2) << c.name;
    EXPECT_LE(img.At(80, 80).Distance(c.bottomRight), 2) << c.name;
    EXPECT_EQ(img.At(20, 20), kBlack) << c.name << ": drawn outside its quad";
  }
}

// Slicing keeps the border 10 pixels wide while only the middle stretches, so a point 25 pixels in
// is already white.
TEST_F(RendererTest, SlicedSpritesKeepTheirBordersAndFilledSpritesShowTheirPart) {
  const TextureId frame = R().LoadTexture(Data("frame.svg"));
  const Image sliced = Draw(120, 40, [&](Renderer& r) {
    SpriteDraw d = SpriteDraw::InRect(frame, {0, 0, 120, 40});
    d.mode = ImageMode::Sliced;
    d.border = {10, 10, 10, 10};
    r.DrawSprite(d);
  });
  EXPECT_EQ(sliced.At(5, 20), kRed);
  EXPECT_EQ(sliced.At(25, 20), kWhite);
  EXPECT_EQ(sliced.At(60, 5), kRed);
  EXPECT_EQ(sliced.At(60, 20), kWhite);
  EXPECT_EQ(sliced.At(114, 20), kRed);
  // Without slicing the border widens with the sprite: x = 15 lies beyond the 10 pixel border, yet
  // is still red.
  const Image stretched = Draw(120, 40, [&](Renderer& r) { r.DrawSprite(SpriteDraw::InRect(frame, {0, 0, 120, 40})); });
  EXPECT_EQ(stretched.At(15, 20), kRed);

  const TextureId quadrants = R().LoadTexture(Data("quadrants.svg"));
  struct Case {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    float amount;
    bool clockwise;
    // Tell whether a corner shows its own colour. With false, anything else passes, normally the
    // black background.
    bool topLeft, topRight, bottomLeft, bottomRight;
  };
  // Radial fills sweep around the centre from their origin. A quarter clockwise from the top
  // covers just the top right corner; three quarters anticlockwise from the top cover top left,
  // bottom left and bottom right. An amount of 0 must draw nothing.
  const Case cases[] = {
      {"horizontal half from the left", FillMethod::Horizontal, FillOrigin::Left, 0.5f, true, true, false, true, false},
      {"horizontal half from the right", FillMethod::Horizontal, FillOrigin::Right, 0.5f, true, false, true, false, true},
      {"vertical half from the bottom", FillMethod::Vertical, FillOrigin::Bottom, 0.5f, true, false, false, true, true},
      {"radial quarter clockwise from the top", FillMethod::Radial360, FillOrigin::Top, 0.25f, true, false, true, false,
       false},
      {"radial three quarters anticlockwise from the top", FillMethod::Radial360, FillOrigin::Top, 0.75f, false, true,
       false, true, true},
      {"nothing", FillMethod::Radial360, FillOrigin::Bottom, 0, true, false, false, false, false},
  };
  for (const auto& c : cases) {
    const Image img = Draw(64, 64, [&](Renderer& r) {
      SpriteDraw d = SpriteDraw::InRect(quadrants, {0, 0, 64, 64});
      d.mode = ImageMode::Filled;
      d.fillMethod = c.method;
      d.fillOrigin = c.origin;
      d.fillAmount = c.amount;
      d.fillClockwise = c.clockwise;
      r.DrawSprite(d);
    });
    // The samples at 12 and 52 keep well away from the fill edges and colour seams at 32.
    EXPECT_EQ(img.At(12, 12) == kRed, c.topLeft) << c.name;
    EXPECT_EQ(img.At(52, 12) == kGreen, c.topRight) << c.name;
    EXPECT_EQ(img.At(12, 52) == kBlue, c.bottomLeft) << c.name;
    EXPECT_EQ(img.At(52, 52) == kWhite, c.bottomRight) << c.name;
  }
}

TEST_F(RendererTest, ClipRectanglesNestAndCutEveryKindOfDraw) {
  const TextureId quadrants = R().LoadTexture(Data("quadrants.svg"));
  const Image img = Draw(100, 100, [&](Renderer& r) {
    r.PushClip({0, 0, 50, 100});
    r.PushClip({25, 0, 100, 50});  // together: x 25..50, y 0..50
    r.FillRect({0, 0, 100, 100}, Color::FromHex(0xff0000));
    // Only the inner clip goes. The outer one still limits x to 0..50 but allows the full height,
    // which the next two draws need because they lie below y = 50.
    r.PopClip();
    // Crossing x = 50: a sprite copy and a polygon mesh.
    r.DrawSprite(SpriteDraw::InRect(quadrants, {30, 60, 40, 40}));
    // The band ends at y = 58 and the sprite starts at 60, so neither hides the other in the
    // samples. The sprite's own seam is at x = 50, so the clip cuts off exactly its green and
    // white half; without it (55, 65) would be green.
    const Vec2 band[4] = {{0, 50}, {100, 50}, {100, 58}, {0, 58}};
    r.FillPolygon(band, Color::FromHex(0x0000ff));
    r.PopClip();
  });
  EXPECT_EQ(img.At(30, 10), kRed);
  EXPECT_EQ(img.At(10, 10), kBlack);
  EXPECT_EQ(img.At(60, 10), kBlack);
  EXPECT_EQ(img.At(30, 52), kBlue);
  EXPECT_EQ(img.At(60, 52), kBlack) << "mesh drawn past the clip";
  EXPECT_EQ(img.At(40, 70), kRed);
  EXPECT_EQ(img.At(40, 90), kBlue);
  EXPECT_EQ(img.At(55, 65), kBlack) << "sprite drawn past the clip";

  // An empty intersection draws nothing at all.
  const Image none = Draw(20, 20, [&](Renderer& r) {
    // The clips cover 0..5 and 10..15 and share no point. An empty intersection must not be taken
    // for having no clip at all, so all 20 * 20 = 400 pixels stay black.
    r.PushClip({0, 0, 5, 5});
    r.PushClip({10, 10, 5, 5});
    r.FillRect({0, 0, 20, 20}, Color::White());
    r.FillCircle({10, 10}, 9, Color::White());
    r.PopClip();
    r.PopClip();
  });
  EXPECT_EQ(none.Count(kBlack), 400);
}

TEST_F(RendererTest, ConcavePolygonsCoverTheirShapeOnly) {
  // An L made of a bar from (10, 10) to (90, 40) and a leg below it down to (40, 90). Its inner
  // corner at (40, 40) makes it concave, so a plain triangle fan from an arbitrary corner could
  // fill the notch. The reversed pass checks that the winding direction does not matter.
  const std::vector<Vec2> l = {{10, 10}, {90, 10}, {90, 40}, {40, 40}, {40, 90}, {10, 90}};
  for (bool reversed : {false, true}) {
    std::vector<Vec2> points = l;
    if (reversed) std::reverse(points.begin(), points.end());
    const Image img = Draw(100, 100, [&](Renderer& r) { r.FillPolygon(points, Color::White()); });
    EXPECT_EQ(img.At(20, 80), kWhite);
    EXPECT_EQ(img.At(80, 20), kWhite);
    EXPECT_EQ(img.At(25, 25), kWhite);
    EXPECT_EQ(img.At(70, 70), kBlack) << "the notch of the L is filled";
    EXPECT_EQ(img.At(5, 5), kBlack);
    // Bar plus leg give 2400 + 1500 = 3900 pixels. The colour tolerance and the margin of 150
    // leave room for partly covered pixels along the edges.
    EXPECT_NEAR(img.Count(kWhite, 100), 80 * 30 + 30 * 50, 150);
  }
}

TEST_F(RendererTest, OverlayWithAHoleDarkensEvenlyAroundTheCircle) {
  const Image img = Draw(100, 100, [&](Renderer& r) {
    // The samples bracket the radius of 20: (62, 62) is about 17 from the centre and stays black,
    // while (66, 66) is about 22.6 away and must be covered. White at half alpha over black gives
    // the grey 128.
    r.FillRectWithHole({0, 0, 100, 100}, {50, 50}, 20, Color{1, 1, 1, 0.5f});
  });
  const Rgba8 grey{128, 128, 128, 255};
  EXPECT_EQ(img.At(50, 50), kBlack);
  EXPECT_EQ(img.At(50, 35), kBlack);
  EXPECT_EQ(img.At(62, 62), kBlack);
  EXPECT_LE(img.At(50, 25).Distance(grey), 3);
  EXPECT_LE(img.At(66, 66).Distance(grey), 3);
  EXPECT_LE(img.At(2, 97).Distance(grey), 3);
  // No triangle overlaps another: nothing is darkened twice.
  EXPECT_EQ(img.Count(kWhite, 120), 0);
  // The square less the circle is 10000 - 1256.6, about 8743 pixels. An area covered twice would
  // blend to about 191 and fall out of this count.
  EXPECT_NEAR(img.Count(grey, 3), 10000 - kPi * 400, 120);

  // A hole reaching past the area leaves everything outside the area untouched.
  const Image edge = Draw(100, 100, [&](Renderer& r) {
    // The circle spans x 25..65 but the area ends at 50, so part of the hole has nothing to cut.
    // Geometry built around the circle must not spill past that edge.
    r.FillRectWithHole({0, 0, 50, 100}, {45, 50}, 20, Color::White());
  });
  EXPECT_EQ(edge.At(70, 10), kBlack);
  EXPECT_EQ(edge.At(10, 10), kWhite);
  EXPECT_EQ(edge.At(45, 50), kBlack);
}

TEST_F(RendererTest, MeshesUseVertexColoursAndTextureCoordinates) {
  const TextureId quadrants = R().LoadTexture(Data("quadrants.svg"));
  const Image img = Draw(100, 50, [&](Renderer& r) {
    // A strip takes its corners in zigzag order, left pair and then right pair, so that triangles
    // 0-1-2 and 1-2-3 fill the square without indices. It has no texture, so the vertex colour
    // shows as it is.
    const Vertex strip[4] = {{{0, 0}, Color::FromHex(0x00ff00), {}},
                             {{0, 50}, Color::FromHex(0x00ff00), {}},
                             {{50, 0}, Color::FromHex(0x00ff00), {}},
                             {{50, 50}, Color::FromHex(0x00ff00), {}}};
    r.DrawMesh({.vertices = strip, .topology = MeshTopology::TriangleStrip});
    // The quadrants' top-left quarter (red) stretched over the right half.
    const Vertex quad[4] = {{{50, 0}, Color::White(), {0, 0}},
                            {{100, 0}, Color::White(), {0.5f, 0}},
                            {{100, 50}, Color::White(), {0.5f, 0.5f}},
                            {{50, 50}, Color::White(), {0, 0.5f}}};
    // These corners run around the outline instead, so the indices split the quad into two
    // triangles along the diagonal from 0 to 2. The sample at (95, 45) maps to texture coordinates
    // (0.45, 0.45), still inside the red quarter.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    r.DrawMesh({.texture = quadrants, .vertices = quad, .indices = indices, .textureScale = 3});
  });
  EXPECT_EQ(img.At(10, 40), kGreen);
  EXPECT_EQ(img.At(40, 10), kGreen);
  EXPECT_EQ(img.At(60, 10), kRed);
  EXPECT_EQ(img.At(95, 45), kRed);
}

TEST_F(RendererTest, RenderTargetsAreTexturesAndReadBack) {
  // The target keeps its contents after it is popped, so it can be drawn as a sprite into another
  // target and read back later. CanvasSize follows whichever target is on top.
  const TextureId inner = R().CreateRenderTarget(10, 10);
  R().PushTarget(inner);
  EXPECT_EQ(R().CanvasSize(), (Vec2{10, 10}));
  R().Clear(Color::FromHex(0x0000ff));
  R().PopTarget();
  const Image img = Draw(40, 40, [&](Renderer& r) {
    EXPECT_EQ(r.CanvasSize(), (Vec2{40, 40}));
    r.DrawSprite(SpriteDraw::InRect(inner, {20, 20, 20, 20}));
  });
  EXPECT_EQ(img.At(30, 30), kBlue);
  EXPECT_EQ(img.At(10, 10), kBlack);
  EXPECT_EQ(R().ReadTarget(inner).At(5, 5), kBlue);
  R().ReleaseTexture(inner);
  // The id of a released texture stays harmless to query: it gives a zero size and an empty image.
  EXPECT_EQ(R().TextureSize(inner), Vec2{});
  EXPECT_TRUE(R().ReadTarget(inner).Empty());
}

TEST_F(RendererTest, ScreenshotWritesTheWindowCanvasAsPng) {
  R().BeginFrame(Color::FromHex(0x0000ff));
  // The window canvas is 64 by 64, so this paints its left half red and leaves the right half
  // blue. The samples at x = 10 and x = 50 tell the halves apart.
  R().FillRect({0, 0, 32, 64}, Color::FromHex(0xff0000));
  const TextureId target = R().CreateRenderTarget(8, 8);
  R().PushTarget(target);  // a pushed target does not change what the screenshot shows
  const auto path = TempFile("shot.png");
  // Taken before EndFrame, while the frame is still being drawn.
  ASSERT_TRUE(R().SaveScreenshot(path.string()));
  R().PopTarget();
  R().ReleaseTexture(target);
  R().EndFrame();

  const auto shot = ImageFile::Load(path.string());
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->Width(), 64);
  EXPECT_EQ(shot->Height(), 64);
  EXPECT_EQ(shot->At(10, 10), kRed);
  EXPECT_EQ(shot->At(50, 10), kBlue);

  // Saved images load back as textures, pixel for pixel.
  const TextureId png = R().LoadTexture(path.string());
  EXPECT_EQ(R().TextureSize(png), (Vec2{64, 64}));
  const Image drawn = Draw(64, 64, [&](Renderer& r) { r.DrawSprite(SpriteDraw::InRect(png, {0, 0, 64, 64})); });
  EXPECT_EQ(drawn.At(10, 10), kRed);
  EXPECT_EQ(drawn.At(50, 10), kBlue);
  // The file is needed until both the image and the texture have been loaded from it, so the
  // directory is removed last.
  std::filesystem::remove_all(path.parent_path());
}

// An opaque picture is copied without blending where it is upright at full alpha, also once
// baked; turned or faded, what lies under it still shows.
TEST_F(RendererTest, AnOpaquePictureCoversWhatIsUnderItOnlyWhereItLies) {
  const TextureId quadrants = R().LoadTexture(Data("quadrants.svg"));
  struct Case {
    const char* name;
    float rotation;
    float alpha;
    Rgba8 corner, middleOfTopLeft;  // at (1, 1) of the 64 × 64 draw area, and at (16, 16)
  };
  const Case cases[] = {
      {"upright", 0, 1, kRed, kRed},
      {"turned 45°: the corner is the background's", 45, 1, {0, 0, 255, 255}, kRed},
      {"half faded", 0, 0.5f, {128, 0, 128, 255}, {128, 0, 128, 255}},
  };
  const TextureId target = R().CreateRenderTarget(96, 96);
  for (const Case& c : cases) {
    Image last;
    for (int frame = 0; frame < 3; ++frame) {  // the second frame bakes the copy, the third uses it
      R().BeginFrame(Color::Black());
      R().PushTarget(target);
      R().Clear({0, 0, 1, 1});
      SpriteDraw d = SpriteDraw::At(quadrants, {48, 48}, {64, 64});
      d.rotation = c.rotation;
      d.tint = {1, 1, 1, c.alpha};
      R().DrawSprite(d);
      last = R().ReadPixels();
      R().PopTarget();
      R().EndFrame();
    }
    EXPECT_LE(last.At(17, 17).Distance(c.corner), 6) << c.name;
    EXPECT_LE(last.At(32, 32).Distance(c.middleOfTopLeft), 6) << c.name;
  }
  R().ReleaseTexture(target);
}

TEST(CanvasShape, FitsTheLargestCentredRectangleOfTheShape) {
  struct Case {
    Vec2 outer;
    float aspect;
    Rect fitted;
  };
  for (const Case& c : {Case{{900, 600}, 0.5f, {300, 0, 300, 600}},   // landscape: bars left and right
                        Case{{300, 900}, 0.5f, {0, 150, 300, 600}},   // taller: bars above and below
                        Case{{450, 975}, 1080.0f / 2340, {0, 0, 450, 975}},
                        Case{{640, 480}, 0, {0, 0, 640, 480}}})       // no shape of its own
    EXPECT_EQ(FitAspect(c.outer, c.aspect), c.fitted) << c.outer.x << "x" << c.outer.y << " at " << c.aspect;
}

TEST(CanvasShape, AWindowOfAnotherShapeDrawsTheCanvasUnstretchedInItsMiddle) {
  auto platform = Platform::Create(
      {.mode = RunMode::Offscreen, .width = 120, .height = 60, .canvasAspect = 0.5f, .barColor = Color::FromHex(0x00ff00)});
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->CanvasRect(), (Rect{45, 0, 30, 60}));
  EXPECT_EQ(platform->CanvasSize(), (Vec2{30, 60}));
  auto renderer = Renderer::Create(*platform);
  ASSERT_NE(renderer, nullptr);
  renderer->BeginFrame(Color::FromHex(0x0000ff));
  EXPECT_EQ(renderer->CanvasSize(), (Vec2{30, 60}));
  // Canvas pixels start at the canvas's corner: the left half of the canvas, not of the window.
  renderer->FillRect({0, 0, 15, 60}, Color::FromHex(0xff0000));
  const Image canvas = renderer->ReadPixels();
  renderer->EndFrame();
  ASSERT_EQ(canvas.Width(), 30);
  ASSERT_EQ(canvas.Height(), 60);
  EXPECT_EQ(canvas.At(5, 30), kRed);
  EXPECT_EQ(canvas.At(25, 30), kBlue) << "the clear fills the canvas, not the bars' colour";
  renderer.reset();
}

TEST_F(RendererTest, SvgRastersAreSharedAcrossNearSizesAndMissesAreCached) {
  const Fresh own = FreshRenderer();
  ASSERT_NE(own.renderer, nullptr);
  Renderer* fresh = own.renderer.get();
  const TextureId frame = fresh->LoadTexture(Data("frame.svg"));
  auto drawAt = [&](float size) {
    fresh->BeginFrame(Color::Black());
    fresh->DrawSprite(SpriteDraw::At(frame, {4, 4}, {size, size}));
    fresh->EndFrame();
    return fresh->Stats().svgRasterisations;
  };
  const int before = 0;
  EXPECT_EQ(drawAt(100), before + 1);
  EXPECT_EQ(drawAt(101), before + 1);
  EXPECT_EQ(drawAt(80), before + 1) << "a somewhat smaller draw reuses the larger raster";
  EXPECT_EQ(drawAt(300), before + 2) << "a much larger draw gets its own raster";
  EXPECT_EQ(drawAt(40), before + 3) << "a much smaller draw gets its own raster";
  EXPECT_EQ(drawAt(290), before + 3);

  LogCapture log;
  EXPECT_FALSE(R().LoadTexture(Data("missing.svg")).IsValid());
  EXPECT_FALSE(R().LoadTexture(Data("missing.svg")).IsValid());
  EXPECT_FALSE(R().LoadTexture(Data("missing.png")).IsValid());
  EXPECT_EQ(LinesMentioning(log, "missing.svg"), 1);
  EXPECT_EQ(LinesMentioning(log, "missing.png"), 1);
}

TEST_F(RendererTest, APictureInATargetMakesDoWithASmallerRasterAndFreesTheOnesItNeededOnceUnused) {
  const Fresh own = FreshRenderer();
  ASSERT_NE(own.renderer, nullptr);
  Renderer* fresh = own.renderer.get();
  const TextureId frame = fresh->LoadTexture(Data("frame.svg"));
  const TextureId picture = fresh->CreateRenderTarget(8, 8);
  const auto draw = [&](float size, bool intoPicture) {
    fresh->BeginFrame(Color::Black());
    if (intoPicture) fresh->PushTarget(picture);
    fresh->DrawSprite(SpriteDraw::At(frame, {4, 4}, {size, size}));
    if (intoPicture) fresh->PopTarget();
    fresh->EndFrame();
    return fresh->Stats().svgRasterisations;
  };
  ASSERT_EQ(draw(100, false), 1);
  EXPECT_EQ(draw(130, false), 2) << "the screen wants its own raster for a larger draw";
  EXPECT_EQ(draw(160, true), 2) << "a picture draws with the raster a little smaller than wanted";
  EXPECT_EQ(draw(400, true), 3) << "much larger, it needs one of its own";
  EXPECT_EQ(draw(400, true), 3) << "kept while a picture is drawn every frame";
  draw(100, false);
  EXPECT_EQ(draw(400, false), 4) << "and gone once a frame went by without it";
  fresh->ReleaseTexture(picture);
}

TEST_F(RendererTest, ARasterNotDrawnForAFewSecondsIsFreedAndMadeAgainToTheSamePixels) {
  const Fresh own = FreshRenderer();
  ASSERT_NE(own.renderer, nullptr);
  Renderer* fresh = own.renderer.get();
  const TextureId quadrants = fresh->LoadTexture(Data("quadrants.svg"));
  const TextureId frame = fresh->LoadTexture(Data("frame.svg"));
  const TextureId target = fresh->CreateRenderTarget(40, 40);
  const auto drawFrame = [&](bool withQuadrants) {
    return FrameInto(*fresh, target, [&] {
      fresh->DrawSprite(SpriteDraw::At(frame, {10, 10}, {20, 20}));
      if (withQuadrants) fresh->DrawSprite(SpriteDraw::At(quadrants, {25, 25}, {30, 30}));
    });
  };
  const Image first = drawFrame(true);
  ASSERT_EQ(fresh->Stats().svgRasterisations, 2);
  for (int i = 0; i < 600; ++i) drawFrame(false);
  EXPECT_EQ(fresh->Stats().svgRasterisations, 2) << "a raster drawn every frame stays";
  const Image again = drawFrame(true);
  EXPECT_EQ(fresh->Stats().svgRasterisations, 3) << "the idle one was freed and is made again";
  EXPECT_EQ(again.Bytes(), first.Bytes());
  fresh->ReleaseTexture(target);
}

// A raster of four megabytes or more goes as soon as no copy of this frame needs it any more.
TEST_F(RendererTest, ALargeRasterGoesOnceItsCopiesAreBakedAndALaterDrawOfTheFrameMakesItAgain) {
  struct Case {
    const char* name;
    int copies;
    std::function<void(Renderer&, TextureId)> draw;  // faded, so that they are baked once seen twice
  };
  const Case cases[] = {
      {"one large copy", 1,
       [](Renderer& r, TextureId t) {
         SpriteDraw large = SpriteDraw::At(t, {512, 512}, {1040, 1040});
         large.tint = {1, 1, 1, 0.6f};
         r.DrawSprite(large);
       }},
      {"four tiles, kept until the last is baked", 4,
       [](Renderer& r, TextureId t) {
         for (int i = 0; i < 4; ++i) {
           const float x = float(i % 2), y = float(i / 2);
           SpriteDraw tile = SpriteDraw::InRect(t, {x * 512, y * 512, 512, 512});
           tile.source = Rect{x * 16, y * 16, 16, 16};
           tile.tint = {1, 1, 1, 0.6f};
           r.DrawSprite(tile);
         }
       }},
  };
  for (const Case& c : cases) {
    const Fresh own = FreshRenderer();
    ASSERT_NE(own.renderer, nullptr);
    Renderer* fresh = own.renderer.get();
    const TextureId quadrants = fresh->LoadTexture(Data("quadrants.svg"));
    const TextureId target = fresh->CreateRenderTarget(1024, 1024);
    // Perhaps followed by a plain draw of the same raster, seen for the first time, which needs
    // the pixels.
    const auto drawFrame = [&](bool alsoPlain) {
      return FrameInto(*fresh, target, [&] {
        c.draw(*fresh, quadrants);
        if (alsoPlain) fresh->DrawSprite(SpriteDraw::At(quadrants, {512, 512}, {1040, 1040}));
      });
    };
    drawFrame(false);
    const int rasterised = fresh->Stats().svgRasterisations, baked = fresh->Stats().bakedCopies;
    drawFrame(true);
    EXPECT_EQ(fresh->Stats().bakedCopies, baked + c.copies) << c.name;
    EXPECT_EQ(fresh->Stats().svgRasterisations, rasterised + 1) << c.name << ": let go, made again for the next draw";
    for (int i = 0; i < 3; ++i) drawFrame(false);
    EXPECT_EQ(drawFrame(false).Bytes(), drawFrame(false).Bytes()) << c.name << ": the copies keep their pixels";
    EXPECT_EQ(fresh->Stats().svgRasterisations, rasterised + 1) << c.name << ": drawn from the copies alone";
    EXPECT_EQ(fresh->Stats().bakedCopies, baked + c.copies) << c.name;
    fresh->ReleaseTexture(target);
  }
}

TEST_F(RendererTest, ABakedCopyOutlivesItsRasterWhichIsMadeAgainOnlyWhenADrawNeedsItsPixels) {
  const Fresh own = FreshRenderer();
  ASSERT_NE(own.renderer, nullptr);
  Renderer* fresh = own.renderer.get();
  const TextureId quadrants = fresh->LoadTexture(Data("quadrants.svg"));
  const TextureId target = fresh->CreateRenderTarget(64, 64);
  const auto drawFrame = [&](float rotation) {
    return FrameInto(*fresh, target, [&] {
      SpriteDraw d = SpriteDraw::At(quadrants, {32, 32}, {44, 44});
      d.tint = {1, 0.8f, 0.6f, 0.7f};  // tinted: drawn from a baked copy once seen twice
      d.rotation = rotation;
      fresh->DrawSprite(d);
    });
  };
  drawFrame(0);  // seen once: drawn the slow way
  ASSERT_EQ(fresh->Stats().svgRasterisations, 1);
  const Image copied = drawFrame(0);  // baked
  const int baked = fresh->Stats().bakedCopies;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(drawFrame(0).Bytes(), copied.Bytes()) << "frame " << i;
  EXPECT_EQ(fresh->Stats().svgRasterisations, 1) << "the copy is drawn without its raster";
  EXPECT_EQ(fresh->Stats().bakedCopies, baked) << "and is not baked again";
  drawFrame(15);
  EXPECT_EQ(fresh->Stats().svgRasterisations, 2) << "a turned draw needs the pixels: the raster is made again";
  EXPECT_EQ(drawFrame(0).Bytes(), copied.Bytes()) << "the copy kept its pixels";
  EXPECT_EQ(fresh->Stats().bakedCopies, baked);
  fresh->ReleaseTexture(target);
}

TEST_F(RendererTest, ACopyHangingOffTheSurfaceKeepsWhatShowsAndIsBakedWholeOnceItMoves) {
  struct Case {
    const char* name;
    const char* file;
    ImageMode mode;
  };
  // Faded, so that they are baked once seen twice; a nine-slice is baked as a mesh.
  const Case cases[] = {{"a sprite", "quadrants.svg", ImageMode::Simple}, {"a nine-slice", "frame.svg", ImageMode::Sliced}};
  for (const Case& c : cases) {
    const Fresh own = FreshRenderer();
    ASSERT_NE(own.renderer, nullptr);
    Renderer* fresh = own.renderer.get();
    const TextureId picture = fresh->LoadTexture(Data(c.file));
    const TextureId target = fresh->CreateRenderTarget(64, 64);
    const auto drawFrame = [&](Vec2 topLeft) {
      return FrameInto(*fresh, target, [&] {
        SpriteDraw d = SpriteDraw::InRect(picture, {topLeft.x, topLeft.y, 40, 40});
        d.mode = c.mode;
        d.border = {10, 10, 10, 10};
        d.tint = {1, 0.8f, 0.6f, 0.7f};
        fresh->DrawSprite(d);
      });
    };
    const Vec2 corner{32, 32}, inside{10, 10};  // a fifth off the right and bottom edges; all on
    drawFrame(corner);
    const Image cut = drawFrame(corner);
    const int baked = fresh->Stats().bakedCopies;
    EXPECT_EQ(fresh->Stats().bakedBytes, size_t(32 * 32 * 4)) << c.name << ": only what falls on the surface";
    drawFrame(inside);
    EXPECT_EQ(fresh->Stats().bakedCopies, baked + 1) << c.name << ": moved to show more, baked again";
    EXPECT_EQ(fresh->Stats().bakedBytes, size_t(40 * 40 * 4)) << c.name << ": and kept whole";
    EXPECT_EQ(drawFrame(corner).Bytes(), cut.Bytes()) << c.name << ": the cut copy showed the whole one's pixels";
    drawFrame(inside);
    drawFrame(corner);
    EXPECT_EQ(fresh->Stats().bakedCopies, baked + 1) << c.name << ": kept whole, not baked again as it moves";
    fresh->ReleaseTexture(target);
  }
}

TEST_F(RendererTest, ABlendingCopyKeepsOnlyTheBoxOfItsPixelsThatAreNotClear) {
  struct Case {
    const char* name;
    Rect source;  // of the ring, image units; drawn four times as large
    size_t maxBytes;
  };
  const Case cases[] = {
      {"a corner outside the ring: all clear, one clear pixel kept", {0, 0, 4, 4}, 4},
      {"a strip through the top of the ring: its clear left part goes", {0, 0, 16, 4}, 64 * 16 * 4 * 3 / 4},
  };
  for (const Case& c : cases) {
    const Fresh own = FreshRenderer();
    ASSERT_NE(own.renderer, nullptr);
    Renderer* fresh = own.renderer.get();
    const TextureId ring = fresh->LoadTexture(Data("ring.svg"));
    const TextureId target = fresh->CreateRenderTarget(80, 80);
    const auto drawFrame = [&] {
      return FrameInto(*fresh, target, [&] {
        SpriteDraw d = SpriteDraw::InRect(ring, {8, 8, c.source.width * 4, c.source.height * 4});
        d.source = c.source;
        d.tint = {1, 1, 1, 0.8f};  // faded: drawn from a baked copy once seen twice
        fresh->DrawSprite(d);
      });
    };
    const Image slow = drawFrame();
    const Image copied = drawFrame();
    EXPECT_EQ(fresh->Stats().bakedCopies, 1) << c.name;
    EXPECT_LE(fresh->Stats().bakedBytes, c.maxBytes) << c.name;
    int differing = 0, lit = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x) {
        differing += copied.At(x, y).Distance(slow.At(x, y)) > 40;
        lit += slow.At(x, y) != kBlack;
      }
    // Edges may move by a pixel where the baked copy rounds differently; a misplaced box would not.
    EXPECT_LT(differing, lit / 8 + 4) << c.name;
    EXPECT_EQ(drawFrame().Bytes(), copied.Bytes()) << c.name << ": the kept box shows the same pixels again";
    fresh->ReleaseTexture(target);
  }
}

TEST_F(RendererTest, OnlyAnOpaqueUprightDrawOverTheWholeSurfaceCoversIt) {
  const TextureId quadrants = R().LoadTexture(Data("quadrants.svg"));
  const TextureId ring = R().LoadTexture(Data("ring.svg"));
  struct Case {
    const char* name;
    SpriteDraw draw;
    bool clipped;
    bool covers;
  };
  const auto with = [](SpriteDraw d, auto change) {
    change(d);
    return d;
  };
  const SpriteDraw whole = SpriteDraw::At(quadrants, {16, 16}, {32, 32});
  const Case cases[] = {
      {"an opaque picture", whole, false, true},
      {"a flat opaque colour", SpriteDraw::At({}, {16, 16}, {40, 40}), false, true},
      {"larger than the surface", SpriteDraw::At(quadrants, {16, 16}, {64, 64}), false, true},
      {"faded", with(whole, [](SpriteDraw& d) { d.tint.a = 0.9f; }), false, false},
      {"turned", with(whole, [](SpriteDraw& d) { d.rotation = 90; }), false, false},
      {"a pixel short", SpriteDraw::At(quadrants, {16, 16}, {31, 32}), false, false},
      {"a picture with see-through parts", SpriteDraw::At(ring, {16, 16}, {32, 32}), false, false},
      {"inside a clip rectangle", whole, true, false},
  };
  const TextureId target = R().CreateRenderTarget(32, 32);
  for (const Case& c : cases) {
    R().PushTarget(target);
    if (c.clipped) R().PushClip({0, 0, 32, 32});
    EXPECT_EQ(R().CoversSurface(c.draw), c.covers) << c.name;
    if (c.clipped) R().PopClip();
    R().PopTarget();
  }
  R().ReleaseTexture(target);
}

TEST_F(RendererTest, VeilsAndBakedCopiesBlendIntoTheWindowToTheSamePixelsAsIntoATarget) {
  // Into the window, large fills and baked copies go through our own blending loops; into
  // targets, through SDL's.
  constexpr int kSide = 128;
  auto platform = Platform::Create({.mode = RunMode::Offscreen, .width = kSide, .height = kSide});
  ASSERT_NE(platform, nullptr);
  auto renderer = Renderer::Create(*platform);
  ASSERT_NE(renderer, nullptr);
  Image noise(kSide, kSide);
  uint32_t seed = 12345;
  for (uint8_t& byte : noise.Bytes()) {
    seed = seed * 1664525u + 1013904223u;
    byte = uint8_t(seed >> 24);
  }
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) noise.Set(x, y, {noise.At(x, y).r, noise.At(x, y).g, noise.At(x, y).b, 255});
  const TextureId picture = renderer->CreateTexture(noise);
  struct Case {
    const char* name;
    Rect rect;
    Color color;
    bool clipped;
  };
  const Case cases[] = {
      {"the whole canvas", {0, 0, kSide, kSide}, {0.12f, 0.08f, 0.06f, 0.78f}, false},
      {"fractional edges", {3.7f, 5.2f, 120.9f, 110.5f}, {1, 0.95f, 0.85f, 0.75f}, false},
      {"past the canvas", {-20.5f, -3, 200, 90}, {0.2f, 0.9f, 0.4f, 0.02f}, false},
      {"in a clip rectangle", {0, 0, kSide, kSide}, {0.5f, 0.5f, 1, 0.5f}, true},
  };
  const TextureId ring = renderer->LoadTexture(Data("ring.svg"));
  const TextureId frame = renderer->LoadTexture(Data("frame.svg"));
  const auto draw = [&](const Case& c) {
    renderer->Clear(Color::Black());
    renderer->DrawSprite(SpriteDraw::At(picture, {kSide / 2.0f, kSide / 2.0f}, {kSide, kSide}));
    if (c.clipped) renderer->PushClip({10.4f, 20, 70, 64.6f});
    renderer->FillRect(c.rect, c.color);
    // Baked from the second frame on, then blended as copies: a faded picture and a nine-slice.
    SpriteDraw faded = SpriteDraw::At(ring, {70.3f, 60.6f}, {90, 90});
    faded.tint = {1, 0.8f, 0.6f, 0.7f};
    renderer->DrawSprite(faded);
    SpriteDraw sliced = SpriteDraw::At(frame, {40, 80}, {76, 70});
    sliced.mode = ImageMode::Sliced;
    sliced.border = {10, 10, 10, 10};
    sliced.borderScale = 0.8f;
    sliced.tint.a = 0.6f;
    renderer->DrawSprite(sliced);
    if (c.clipped) renderer->PopClip();
    renderer->DrawSprite(SpriteDraw::At({}, {4, 4}, {8, 8}));  // a draw after them lands over them
    return renderer->ReadPixels();
  };
  const TextureId target = renderer->CreateRenderTarget(kSide, kSide);
  for (const Case& c : cases) {
    Image window, reference;
    for (int frameNumber = 0; frameNumber < 3; ++frameNumber) {
      renderer->BeginFrame(Color::Black());
      window = draw(c);
      renderer->PushTarget(target);
      reference = draw(c);
      renderer->PopTarget();
      renderer->EndFrame();
    }
    EXPECT_GT(renderer->Stats().bakedCopies, 0) << c.name;
    ASSERT_EQ(window.Width(), kSide) << c.name;
    int differing = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const Rgba8 a = window.At(x, y), b = reference.At(x, y);
        differing += a.r != b.r || a.g != b.g || a.b != b.b;
      }
    EXPECT_EQ(differing, 0) << c.name;
  }
  renderer->ReleaseTexture(target);
  renderer->ReleaseTexture(picture);
}

TEST_F(RendererTest, CopiesBeyondTheBakingBudgetAreDrawnTheSlowWayInsteadOfPushingOutOnesInUse) {
  // Room for one 40 × 40 copy only.
  auto platform = Platform::Create({.mode = RunMode::Offscreen, .width = 64, .height = 64});
  ASSERT_NE(platform, nullptr);
  auto renderer = Renderer::Create(*platform, {.bakedCopyBytes = 40 * 40 * 4 + 100, .bakedCopyCanvases = 0});
  ASSERT_NE(renderer, nullptr);
  const TextureId quadrants = renderer->LoadTexture(Data("quadrants.svg"));
  const auto frame = [&] {
    renderer->BeginFrame(Color::Black());
    for (const float x : {20.0f, 44.0f}) {
      SpriteDraw d = SpriteDraw::At(quadrants, {x, 32}, {40, 40});
      d.tint = {1, 1, 1, x < 30 ? 0.8f : 0.6f};
      renderer->DrawSprite(d);
    }
    Image pixels = renderer->ReadPixels();
    renderer->EndFrame();
    return pixels;
  };
  const Image first = frame();
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(renderer->Stats().bakedCopies, 1) << "one baked, the other drawn the slow way, none baked again";
  const Image later = frame();
  // Baked or not, the two look alike.
  for (const int x : {10, 54}) EXPECT_LE(later.At(x, 32).Distance(first.At(x, 32)), 3) << x;
}

// The size comes from the root tag when it states one in pixels, else from the drawing itself.
TEST_F(RendererTest, AnSvgsNaturalSizeIsTheOneItsRootTagStates) {
  const Fresh own = FreshRenderer();
  ASSERT_NE(own.renderer, nullptr);
  Renderer* fresh = own.renderer.get();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("panflip-svg-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto write = [&](const char* name, const char* root) {
    const std::filesystem::path file = dir / name;
    std::ofstream(file) << root << "<rect width=\"10\" height=\"10\" fill=\"#f00\"/></svg>";
    return file.string();
  };
  struct Case {
    const char* name;
    const char* root;
    Vec2 size;
  };
  for (const Case& c : {Case{"stated.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200px" viewBox="0 0 30 20">)", {300, 200}},
                        Case{"viewbox.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 24">)", {40, 24}},
                        Case{"units.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="50%" height="2em" viewBox="0 0 16 8">)", {16, 8}}}) {
    SCOPED_TRACE(c.name);
    const TextureId t = fresh->LoadTexture(write(c.name, c.root));
    ASSERT_TRUE(t.IsValid());
    EXPECT_EQ(fresh->TextureSize(t), c.size);
  }
  std::filesystem::remove_all(dir);
}

// A picture far larger than the canvas is rasterised only around what is seen, pixel for pixel
// as the whole raster would show it, and that part serves until the view leaves it.
TEST_F(RendererTest, ALargePictureMostlyOffTheCanvasLooksTheSameFromARasterOfItsPart) {
  const std::filesystem::path file = TempFile("large.svg");
  {
    // 32 × 32 cells of changing colour, in a viewBox of other units than the stated size.
    std::ofstream svg(file);
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 32 32">)";
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        svg << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"1\" height=\"1\" fill=\"rgb(" << x * 8 << ","
            << y * 8 << "," << (x + y) % 2 * 255 << ")\"/>";
    svg << "</svg>";
  }
  const auto drawInto = [](Renderer& r, TextureId picture, int size, Vec2 at) {
    const TextureId target = r.CreateRenderTarget(size, size);
    r.BeginFrame(Color::Black());
    r.PushTarget(target);
    r.Clear(Color::Black());
    r.DrawSprite(SpriteDraw::InRect(picture, {at.x, at.y, 2048, 2048}));
    r.PopTarget();
    r.EndFrame();
    Image pixels = r.ReadTarget(target);
    r.ReleaseTexture(target);
    return pixels;
  };

  const Fresh wholeOwn = FreshRenderer();
  ASSERT_NE(wholeOwn.renderer, nullptr);
  const Image whole = drawInto(*wholeOwn.renderer, wholeOwn.renderer->LoadTexture(file.string()), 2048, {0, 0});

  const Fresh own = FreshRenderer();
  ASSERT_NE(own.renderer, nullptr);
  Renderer& fresh = *own.renderer;
  const TextureId picture = fresh.LoadTexture(file.string());
  for (const Vec2 view : {Vec2{1000, 600}, Vec2{1010, 590}, Vec2{1900, 1900}}) {
    SCOPED_TRACE("view at " + std::to_string(int(view.x)) + "," + std::to_string(int(view.y)));
    const Image part = drawInto(fresh, picture, 64, {-view.x, -view.y});
    int differing = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const Rgba8 a = part.At(x, y), b = whole.At(x + int(view.x), y + int(view.y));
        differing += a == b ? 0 : 1;
      }
    EXPECT_EQ(differing, 0);
  }
  EXPECT_EQ(fresh.Stats().svgRasterisations, 2) << "a small move keeps the part, a far one makes another";
}

TEST_F(RendererTest, SpritesDrawnAlikeEveryFrameLookTheSameOnceBaked) {
  const TextureId quadrants = R().LoadTexture(Data("quadrants.svg"));
  struct Case {
    const char* name;
    std::function<void(Renderer&)> draw;
  };
  const Case cases[] = {
      {"scaled", [&](Renderer& r) { r.DrawSprite(SpriteDraw::At(quadrants, {40, 40}, {50, 70})); }},
      {"rotated about an off-centre pivot",
       [&](Renderer& r) {
         SpriteDraw d = SpriteDraw::At(quadrants, {40, 40}, {40, 40});
         d.rotation = 30;
         d.pivot = {0.2f, 0.7f};
         r.DrawSprite(d);
       }},
      {"mirrored and tinted",
       [&](Renderer& r) {
         SpriteDraw d = SpriteDraw::At(quadrants, {40, 40}, {48, 48});
         d.flipX = true;
         d.tint = {1, 0.5f, 0.25f, 0.75f};
         r.DrawSprite(d);
       }},
      {"part of the image",
       [&](Renderer& r) {
         SpriteDraw d = SpriteDraw::InRect(quadrants, {10, 10, 60, 30});
         d.source = Rect{8, 8, 16, 8};
         r.DrawSprite(d);
       }},
      {"scaled label",
       [&](Renderer& r) {
         TextStyle style;
         style.size = 20;
         r.DrawText({"开始", {10, 20, 60, 30}, style, Color::White(), 0, {1.5f, 1.5f}});
       }},
  };
  const TextureId target = R().CreateRenderTarget(80, 80);
  for (const auto& c : cases) {
    const int bakedBefore = R().Stats().bakedCopies;
    std::vector<Image> frames;
    for (int frame = 0; frame < 3; ++frame)
      frames.push_back(FrameInto(R(), target, [&] {
        R().PushClip({0, 0, 80, 60});  // the clip must hold after a copy is baked
        c.draw(R());
        R().PopClip();
      }));
    EXPECT_EQ(R().Stats().bakedCopies, bakedBefore + 1) << c.name;
    for (int f = 1; f < 3; ++f) {
      int differing = 0, lit = 0;
      for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
          differing += frames[f].At(x, y).Distance(frames[0].At(x, y)) > 40;
          lit += frames[0].At(x, y) != kBlack;
        }
      // Edges may move by a pixel where the baked copy rounds differently.
      EXPECT_LT(differing, lit / 8 + 8) << c.name << ", frame " << f;
      EXPECT_EQ(frames[f].Count(kBlack, 0) >= 80 * 20, true) << c.name << ": drawn past the clip";
    }
  }
  R().ReleaseTexture(target);
}

// The bounding box of the pixels near `color`.
Rect Extent(const Image& img, Rgba8 color, int tolerance) {
  // Starts with an inverted box so that the first match sets all four edges. If nothing matches,
  // x1 stays at -1 and the result is an empty Rect. The edges are inclusive, hence the + 1:
  // matches at x 3 to 5 give a width of 3.
  int x0 = img.Width(), y0 = img.Height(), x1 = -1, y1 = -1;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x)
      if (img.At(x, y).Distance(color) <= tolerance) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  return x1 < 0 ? Rect{} : Rect{float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

TEST_F(RendererTest, ChineseTextRendersInItsColourWhereItIsAligned) {
  const Rgba8 gold{255, 200, 0, 255};
  TextStyle style;
  style.size = 40;
  style.color = gold.ToColor();
  const TextMetrics m = R().MeasureText("开始游戏", style, {});
  EXPECT_EQ(m.lines, 1);
  // Each glyph is about as wide as the font size, so 4 * 40 = 160.
  EXPECT_NEAR(m.size.x, 160, 16) << "four full-width glyphs";

  struct Case {
    HAlign h;
    VAlign v;
  };
  for (const auto& c : {Case{HAlign::Left, VAlign::Top}, Case{HAlign::Center, VAlign::Middle},
                        Case{HAlign::Right, VAlign::Bottom}}) {
    style.hAlign = c.h;
    style.vAlign = c.v;
    const Image img = Draw(400, 120, [&](Renderer& r) { r.DrawText({"开始游戏", {0, 0, 400, 120}, style}); });
    EXPECT_GT(img.Count(gold, 8), 300) << "the glyphs are drawn in the text colour";
    const Rect box = Extent(img, gold, 80);
    ASSERT_GT(box.width, 100);
    // The text block is placed by its measured size: at a width of 160 it starts at 0, 120 or 240.
    // The ink may begin a little later because glyphs have blank space at their sides, so x gets a
    // tolerance of 8. Vertically the ink only has to stay inside the block.
    const float expectedLeft = c.h == HAlign::Left ? 0 : c.h == HAlign::Center ? (400 - m.size.x) / 2 : 400 - m.size.x;
    const float expectedTop = c.v == VAlign::Top ? 0 : c.v == VAlign::Middle ? (120 - m.size.y) / 2 : 120 - m.size.y;
    EXPECT_NEAR(box.x, expectedLeft, 8);
    EXPECT_GE(box.y, expectedTop);
    EXPECT_LE(box.y + box.height, expectedTop + m.size.y + 1);
  }

  // Rich text colours its runs; the label's own colour stays on the rest.
  style.hAlign = HAlign::Left;
  style.vAlign = VAlign::Top;
  const Image rich = Draw(200, 60, [&](Renderer& r) {
    r.DrawText({"<color=#00ff00>开</color>始", {0, 0, 200, 60}, style});
  });
  const Rect green = Extent(rich, kGreen, 8), goldBox = Extent(rich, gold, 8);
  EXPECT_GT(green.width, 0);
  EXPECT_GT(goldBox.width, 0);
  // The green glyph must end where the gold one begins; two pixels are allowed for softened edges.
  EXPECT_LT(green.x + green.width, goldBox.x + 2);
}

TEST_F(RendererTest, TextIsClippedShrunkOrWrappedToItsRect) {
  TextStyle style;
  style.size = 30;
  style.wrap = TextWrap::None;
  style.overflow = TextOverflow::Clip;
  // Eight glyphs of about 30 pixels need some 240, four times the width of the rect, so most of
  // the text must be cut at x = 60.
  const Image clipped = Draw(200, 60, [&](Renderer& r) { r.DrawText({"开始游戏开始游戏", {0, 0, 60, 60}, style}); });
  EXPECT_GT(Extent(clipped, kWhite, 60).width, 20);
  EXPECT_LE(Extent(clipped, kWhite, 250).x + Extent(clipped, kWhite, 250).width, 60);

  style.wrap = TextWrap::Word;
  style.overflow = TextOverflow::Visible;
  // A width of 70 holds two 30 pixel glyphs, so eight of them take four lines.
  EXPECT_EQ(R().MeasureText("开始游戏开始游戏", style, {70, 0}).lines, 4);
  style.overflow = TextOverflow::Shrink;
  // Four lines at size 30 cannot fit a height of 40, so the font has to get smaller.
  const TextMetrics shrunk = R().MeasureText("开始游戏开始游戏", style, {70, 40});
  EXPECT_LT(shrunk.fontSize, 30);
  EXPECT_LE(shrunk.size.y, 40.5f);
}

TEST_F(RendererTest, LabelsAreRenderedOnceAndKeptInABoundedCache) {
  TextStyle style;
  style.size = 24;
  const int before = R().Stats().textRenders;
  // Only the draw colour's alpha changes, so the rendered label must be reusable. Each Draw uses a
  // new target, which must not matter to the cache either.
  for (float alpha : {1.0f, 0.5f, 0.25f}) {
    Draw(100, 40, [&](Renderer& r) {
      r.DrawText({"得分 120", {0, 0, 100, 40}, style, Color{1, 1, 1, alpha}});
    });
  }
  EXPECT_EQ(R().Stats().textRenders, before + 1) << "fades must not render the label again";
  Draw(100, 40, [&](Renderer& r) { r.DrawText({"得分 121", {0, 0, 100, 40}, style}); });
  EXPECT_EQ(R().Stats().textRenders, before + 2);

  // A small cache on its own window: the least recently used label goes first.
  auto platform = Platform::Create({.mode = RunMode::Offscreen, .width = 32, .height = 32});
  ASSERT_NE(platform, nullptr);
  auto small = Renderer::Create(*platform, {.textCacheEntries = 2});
  ASSERT_NE(small, nullptr);
  small->BeginFrame(Color::Black());
  // With room for two labels, the first two are rendered, the third is a hit, "三" is rendered and
  // pushes out "二", "一" is a hit again, and the last "二" is rendered anew: four renders, two
  // entries left.
  for (const char* label : {"一", "二", "一", "三", "一", "二"}) small->DrawText({label, {0, 0, 32, 32}, style});
  small->EndFrame();
  // "一" stays while it keeps being used; "二" is dropped for "三" and rendered again.
  EXPECT_EQ(small->Stats().textRenders, 4);
  EXPECT_EQ(small->Stats().textCacheEntries, 2);
}

// Text measurement and image sizes must work without drawing, so that layout gives the same
// answers as on screen. Draw calls are accepted but leave the counters at zero, and reading pixels
// or saving a screenshot reports failure through an empty image or false.
TEST(HeadlessRenderer, MeasuresLikeTheScreenButDrawsNothing) {
  auto platform = Platform::Create({.mode = RunMode::Headless});
  ASSERT_NE(platform, nullptr);
  auto headless = Renderer::Create(*platform);
  ASSERT_NE(headless, nullptr);
  EXPECT_FALSE(headless->CanDraw());
  TextStyle style;
  style.size = 40;
  EXPECT_NEAR(headless->MeasureText("开始游戏", style, {}).size.x, 160, 16);
  const TextureId quadrants = headless->LoadTexture(Data("quadrants.svg"));
  EXPECT_EQ(headless->TextureSize(quadrants), (Vec2{32, 32}));

  headless->BeginFrame(Color::Black());
  headless->DrawSprite(SpriteDraw::At(quadrants, {0, 0}, {10, 10}));
  headless->DrawText({"开始游戏", {0, 0, 100, 100}, style});
  const TextureId target = headless->CreateRenderTarget(16, 16);
  headless->PushTarget(target);
  // A render target still has its size here, although it holds no pixels.
  EXPECT_EQ(headless->CanvasSize(), (Vec2{16, 16}));
  EXPECT_TRUE(headless->ReadPixels().Empty());
  headless->PopTarget();
  EXPECT_FALSE(headless->SaveScreenshot(TempFile("never.png").string()));
  headless->EndFrame();
  EXPECT_EQ(headless->Stats().drawCalls, 0);
  // The SVG's size was found without rasterising it.
  EXPECT_EQ(headless->Stats().svgRasterisations, 0);
}

}  // namespace
}  // namespace engine
