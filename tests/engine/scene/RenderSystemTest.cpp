#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/resources/Resources.h"
#include "engine/scene/PolygonRenderer.h"
#include "engine/scene/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/scene/SceneRenderFixture.h"

namespace engine {
namespace {

using scene_testing::kBlack;
using scene_testing::kBlue;
using scene_testing::kGreen;
using scene_testing::kGrey;
using scene_testing::kRed;
using scene_testing::kWhite;
using scene_testing::PixelNear;

class RenderSystemTest : public scene_testing::SceneRenderTest {};

TEST_F(RenderSystemTest, SortingLayerThenOrderThenHierarchyDecideWhichSpriteIsOnTop) {
  struct Side {
    const char* layer;
    int order;
  };
  struct Case {
    const char* name;
    Side a, b;
    // Separates the order in the hierarchy from the order of creation, which are the same in the
    // other cases.
    bool aUnderEarlierRoot;  // a is the child of a root made before b
    Rgba8 expected;          // a is red, b is blue
  };
  const Case cases[] = {
      {"higher order on top", {"Default", 0}, {"Default", 1}, false, kBlue},
      {"lower order below", {"Default", 3}, {"Default", -1}, false, kRed},
      {"layer before order", {"Foreground", -5}, {"Default", 10}, false, kRed},
      {"background under default", {"Background", 100}, {"Default", 0}, false, kBlue},
      {"tie: the later object in the hierarchy", {"Default", 0}, {"Default", 0}, false, kBlue},
      {"tie: hierarchy order, not creation order", {"Default", 0}, {"Default", 0}, true, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeCamera("Main Camera", {0, 0}, 5);
    GameObject* holder = c.aUnderEarlierRoot ? GameObject::Create("Holder") : nullptr;
    SpriteRenderer* b = nullptr;
    // Here b is made before a, so creation order would put a on top. But a hangs under a root made
    // earlier still, which places it before b in the hierarchy, and b must cover it.
    if (c.aUnderEarlierRoot) b = MakeSprite("B", {0.5f, 0}, {.sprite = "Sprite/white", .color = Color::FromHex(0x0000ff)});
    SpriteRenderer* a = MakeSprite("A", {0, 0}, {.sprite = "Sprite/white", .color = Color::FromHex(0xff0000)}, holder);
    if (!b) b = MakeSprite("B", {0.5f, 0}, {.sprite = "Sprite/white", .color = Color::FromHex(0x0000ff)});
    ASSERT_TRUE(a->SetSortingLayer(c.a.layer));
    a->SetSortingOrder(c.a.order);
    ASSERT_TRUE(b->SetSortingLayer(c.b.layer));
    b->SetSortingOrder(c.b.order);

    const Image frame = Frame();
    // Sprite a spans x from -0.5 to 0.5 and b from 0 to 1, so 0.25 is the middle of their overlap.
    EXPECT_TRUE(PixelNear(frame, Px(0.25f), Py(0), c.expected));
    // Outside the overlap each shows itself, over the camera's background.
    EXPECT_TRUE(PixelNear(frame, Px(-0.4f), Py(0), kRed));
    EXPECT_TRUE(PixelNear(frame, Px(0.9f), Py(0), kBlue));
    EXPECT_TRUE(PixelNear(frame, Px(0), Py(2), kGrey, 2));
    // Clears the camera and both sprites, which would otherwise show up in the next case.
    engine_->DestroySceneObjects();
  }
}

TEST_F(RenderSystemTest, SpritesFollowSizePivotFlipAndTiling) {
  MakeCamera("Main Camera", {0, 0}, 5);
  // quad: red top-left, green top-right, blue bottom-left, white bottom-right; 2 × 2 units.
  SpriteRenderer* sprite = MakeSprite("Quad", {0, 0}, {.sprite = "Sprite/quad"});
  // Centred on the origin, each colour fills a quadrant one unit wide, so the samples at ±0.5 hit
  // the middle of a quadrant.
  EXPECT_EQ(sprite->size(), (Vec2{2, 2}));
  Image frame = Frame();
  EXPECT_TRUE(PixelNear(frame, Px(-0.5f), Py(0.5f), kRed));
  EXPECT_TRUE(PixelNear(frame, Px(0.5f), Py(-0.5f), kWhite));
  EXPECT_TRUE(PixelNear(frame, Px(1.2f), Py(0), kGrey, 2));

  // Left and right change places while top and bottom stay: green moves to the top left and blue
  // to the bottom right.
  sprite->SetFlipX(true);
  frame = Frame();
  EXPECT_TRUE(PixelNear(frame, Px(-0.5f), Py(0.5f), kGreen));
  EXPECT_TRUE(PixelNear(frame, Px(0.5f), Py(-0.5f), kBlue));

  // Pivot at the lower-left corner: the sprite grows up and right from its position.
  sprite->SetFlipX(false);
  sprite->SetPivot({0, 0});
  sprite->SetSize({1, 1});
  // The sprite now covers 0 to 1 on both axes, and its red quadrant is centred on (0.25, 0.75).
  frame = Frame();
  EXPECT_TRUE(PixelNear(frame, Px(0.25f), Py(0.75f), kRed));
  EXPECT_TRUE(PixelNear(frame, Px(0.75f), Py(0.25f), kWhite));
  EXPECT_TRUE(PixelNear(frame, Px(-0.25f), Py(0.25f), kGrey, 2));

  // Tiled at its own size (2 units): a 4-unit width shows the pattern twice.
  sprite->SetPivot({0.5f, 0.5f});
  sprite->SetSize({4, 2});
  sprite->SetDrawMode(SpriteDrawMode::Tiled);
  sprite->transform().SetLocalPosition({0, 2, 0});
  // The sprite spans x from -2 to 2 and y from 1 to 3, with copies starting at x = -2 and x = 0.
  // Red is therefore found at both -1.5 and 0.5, and (1.5, 1.5) is the lower right of the second
  // copy.
  frame = Frame();
  EXPECT_TRUE(PixelNear(frame, Px(-1.5f), Py(2.5f), kRed));
  EXPECT_TRUE(PixelNear(frame, Px(0.5f), Py(2.5f), kRed));
  EXPECT_TRUE(PixelNear(frame, Px(1.5f), Py(1.5f), kWhite));

  // A negative scale mirrors like a flip; a turned object turns its sprite.
  sprite->SetDrawMode(SpriteDrawMode::Simple);
  sprite->SetSize({2, 2});
  sprite->transform().SetLocalPosition({0, 0, 0});
  sprite->transform().SetLocalRotation(90);
  frame = Frame();
  // Turned a quarter left, the top-left (red) corner is now at the bottom-left.
  EXPECT_TRUE(PixelNear(frame, Px(-0.5f), Py(-0.5f), kRed));
  // The turn is undone first, so that the picture shows the mirroring alone. Flipping y brings
  // blue from the bottom left to the top left.
  sprite->transform().SetLocalRotation(0);
  sprite->transform().SetLocalScale({1, -1, 1});
  frame = Frame();
  EXPECT_TRUE(PixelNear(frame, Px(-0.5f), Py(0.5f), kBlue));
}

TEST_F(RenderSystemTest, CamerasCullByLayerAndView) {
  Camera* camera = MakeCamera("Main Camera", {0, 0}, 5);
  SpriteRenderer* seen = MakeSprite("Seen", {0, 0}, {.sprite = "Sprite/white"});
  // 5 units right of the view's edge (half-width 2.5).
  MakeSprite("Far", {8, 0}, {.sprite = "Sprite/white"});
  SpriteRenderer* meat = MakeSprite("Meat", {1, 1}, {.sprite = "Sprite/white", .color = Color::FromHex(0xff0000)});
  meat->gameObject().SetLayer(7);
  // All layers except 7, so the red sprite is hidden although it lies within the view.
  camera->SetCullingMask(~(1u << 7));

  Image frame = Frame();
  EXPECT_EQ(system().lastFrame().renderers, 3);
  EXPECT_EQ(system().lastFrame().drawn, 1);
  // One is culled for its position and one for its layer; both reasons share this counter.
  EXPECT_EQ(system().lastFrame().culled, 2);
  EXPECT_TRUE(PixelNear(frame, Px(1), Py(1), kGrey, 2));

  // The opposite mask: the red sprite appears and the white one at the centre goes.
  camera->SetCullingMask(1u << 7);
  frame = Frame();
  EXPECT_TRUE(PixelNear(frame, Px(1), Py(1), kRed));
  EXPECT_TRUE(PixelNear(frame, Px(0), Py(0), kGrey, 2));

  // Disabled renderers and inactive objects are not even considered.
  camera->SetCullingMask(~0u);
  seen->SetEnabled(false);
  meat->gameObject().SetActive(false);
  Frame();
  // The one left is the far sprite, which is considered but lies outside the view.
  EXPECT_EQ(system().lastFrame().renderers, 1);
  EXPECT_EQ(system().lastFrame().drawn, 0);
}

TEST_F(RenderSystemTest, CamerasStackByDepthAndClearOnlyWhenAsked) {
  Camera* back = MakeCamera("Back", {0, 0}, 5, Color::FromHex(0x00ff00));
  // Twice the size means half the scale: 6 pixels per unit against 12 for the back camera.
  Camera* front = MakeCamera("Front", {0, 0}, 10, Color::FromHex(0x0000ff));
  front->SetDepth(1);
  // Keeps the picture drawn so far, so that this camera adds to it.
  front->SetClearFlags(CameraClearFlags::Nothing);
  MakeSprite("Square", {0, 0}, {.sprite = "Sprite/white", .color = Color::FromHex(0xff0000)});

  // The front camera draws the square at half the size over the back camera's picture.
  Image frame = Frame();
  // The back camera's square reaches 6 pixels from the centre and the front camera's 3. The pixel
  // 5 to the right is thus red because of the back camera, and the one 9 to the right shows its
  // green background.
  EXPECT_TRUE(PixelNear(frame, 30, 60, kRed));
  EXPECT_TRUE(PixelNear(frame, 30 + 5, 60, kRed));    // inside the back camera's 12-pixel square
  EXPECT_TRUE(PixelNear(frame, 30 + 9, 60, kGreen));  // outside both squares
  EXPECT_EQ(system().lastFrame().cameras, 2);

  front->SetClearFlags(CameraClearFlags::SolidColor);
  frame = Frame();
  // The front camera's clear has wiped the larger square, and its own one does not reach this far.
  EXPECT_TRUE(PixelNear(frame, 30 + 5, 60, kBlue));

  // Now this camera draws after the front one, and its own clear removes the blue.
  back->SetDepth(5);
  frame = Frame();
  EXPECT_TRUE(PixelNear(frame, 30 + 5, 60, kRed));
  EXPECT_TRUE(PixelNear(frame, 30 + 9, 60, kGreen));
}

TEST_F(RenderSystemTest, ASnapshotShowsWhatAnInactiveCameraSeesAtThePicturesAspect) {
  MakeCamera("Main Camera", {0, 0}, 5);
  Camera* show = MakeCamera("ShowCamera", {10, 0}, 2.5f, Color::FromHex(0x0000ff));
  // Takes the camera out of the window's picture; asking it for an image directly still works.
  show->gameObject().SetActive(false);
  MakeSprite("Mark", {10, 0}, {.sprite = "Sprite/white", .color = Color::FromHex(0xff0000)});
  MakeSprite("Side", {13.5f, 0}, {.sprite = "Sprite/white", .color = Color::FromHex(0x00ff00)});

  // Tall: 16 pixels per unit, half-width 1.25 units — the side mark is out of view.
  Image tall = show->RenderToImage(40, 80);
  ASSERT_EQ(tall.Width(), 40);
  ASSERT_EQ(tall.Height(), 80);
  EXPECT_TRUE(PixelNear(tall, 20, 40, kRed));
  EXPECT_TRUE(PixelNear(tall, 2, 2, kBlue));
  EXPECT_EQ(tall.Count(kGreen, 8), 0);

  // Wide: 8 pixels per unit, half-width 5 units — it shows.
  Image wide = show->RenderToImage(80, 40);
  // The side mark is 3.5 units right of the camera, which at 8 pixels per unit is 28 pixels from
  // the centre.
  EXPECT_TRUE(PixelNear(wide, 40 + 28, 20, kGreen));
  // The picture's size applied to those calls alone; afterwards the camera measures itself by the
  // screen again.
  EXPECT_EQ(show->pixelSize(), system().screenSize());

  // The window shows the main camera's view, not the snapshot's.
  Image frame = Frame();
  EXPECT_EQ(frame.Count(kRed, 8), 0);
  EXPECT_EQ(frame.Count(kBlue, 8), 0);

  // A picture kept as a texture can be shown in the world like a sprite (40 × 80 pixels at 100
  // per unit: 0.4 × 0.8 units).
  const TextureId picture = show->RenderToTexture(40, 80);
  ASSERT_TRUE(picture.IsValid());
  // Made without a sprite name; the texture set next supplies both the picture and the size.
  SpriteRenderer* board = MakeSprite("Board", {0, 0}, {});
  board->SetTexture(picture);
  EXPECT_EQ(board->size(), (Vec2{0.4f, 0.8f}));
  // Stretches the picture to x from -1 to 1 and y from -2 to 2. The red mark is in its middle, and
  // the corner sampled below shows the snapshot's blue background.
  board->SetSize({2, 4});
  frame = Frame();
  EXPECT_TRUE(PixelNear(frame, Px(0), Py(0), kRed));
  EXPECT_TRUE(PixelNear(frame, Px(-0.8f), Py(1.8f), kBlue));
  // Released by its owner, it is no longer drawn.
  renderer().ReleaseTexture(picture);
  EXPECT_EQ(Frame().Count(kBlue, 8), 0);
}

TEST_F(RenderSystemTest, ACameraWithATargetDrawsIntoItEachFrameAndOnDemand) {
  MakeCamera("Main Camera", {0, 0}, 5);
  Camera* mirror = MakeCamera("Mirror", {0, 0}, 1, Color::FromHex(0x00ff00));
  // The target's shape replaces the screen's: 20 × 20 pixels give an aspect of 1 and a view of 2 ×
  // 2 units, or 10 pixels per unit.
  const TextureId target = mirror->CreateTargetTexture(20, 20);
  ASSERT_TRUE(target.IsValid());
  EXPECT_EQ(mirror->pixelSize(), (Vec2{20, 20}));
  EXPECT_EQ(mirror->aspect(), 1);
  SpriteRenderer* square = MakeSprite("Square", {0, 0}, {.sprite = "Sprite/white", .color = Color::FromHex(0xff0000)});

  // Each frame: the square fills half the mirror's 2-unit view.
  engine_->Frame(0.02);
  Image picture = renderer().ReadTarget(target);
  // The square covers pixels 5 to 15 of the target, so (10, 10) is inside it and (1, 1) is
  // background.
  EXPECT_TRUE(PixelNear(picture, 10, 10, kRed));
  EXPECT_TRUE(PixelNear(picture, 1, 1, kGreen));

  // The window still shows only the main camera.
  EXPECT_TRUE(PixelNear(Frame(), 30, 60, kRed));

  // No frame runs between this change and the capture. The picture can show blue only if Capture
  // draws the camera again instead of returning the old contents.
  square->SetColor(Color::FromHex(0x0000ff));
  picture = mirror->Capture();
  EXPECT_TRUE(PixelNear(picture, 10, 10, kBlue));

  // The camera's own target goes with it; a caller's target stays the caller's.
  GameObject::DestroyImmediate(&mirror->gameObject());
  // A released texture reports a size of zero.
  EXPECT_EQ(renderer().TextureSize(target), Vec2{});
  const TextureId mine = renderer().CreateRenderTarget(8, 8);
  Camera* borrower = MakeCamera("Borrower", {0, 0}, 1);
  // Setting a target lends it to the camera, while CreateTargetTexture above made one that the
  // camera owns. A lent texture has to be released by whoever created it.
  borrower->SetTargetTexture(mine);
  EXPECT_EQ(borrower->pixelSize(), (Vec2{8, 8}));
  GameObject::DestroyImmediate(&borrower->gameObject());
  EXPECT_EQ(renderer().TextureSize(mine), (Vec2{8, 8}));
  renderer().ReleaseTexture(mine);
}

TEST_F(RenderSystemTest, OverlaysDrawLastInTheirOrderAndCanBeRemoved) {
  MakeCamera("Main Camera", {0, 0}, 5, Color::FromHex(0x00ff00));
  // Records which passes ran and in what order; the numbers are the expected positions in the
  // first frame.
  std::vector<int> calls;
  // Added first but with order 5, so it has to run after the red pass of order -1. The returned id
  // is what removes it later.
  const int blue = system().AddOverlayPass([&](Renderer& r) {
    calls.push_back(2);
    r.FillRect({0, 0, 10, 10}, Color::FromHex(0x0000ff));
  }, 5);
  system().AddOverlayPass([&](Renderer& r) {
    calls.push_back(1);
    r.FillRect({0, 0, 20, 20}, Color::FromHex(0xff0000));
  }, -1);
  system().AddOverlayPass([&](Renderer&) {
    calls.push_back(3);
    // Passes added by a pass start with the next frame.
    if (calls.size() == 3) system().AddOverlayPass([&](Renderer&) { calls.push_back(4); }, -10);
  }, 5);

  Image frame = Frame();
  // Passes 2 and 3 share order 5 and keep the order in which they were added.
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
  // The blue rectangle lies over the corner of the larger red one, which shows again outside it.
  EXPECT_TRUE(PixelNear(frame, 5, 5, kBlue));
  EXPECT_TRUE(PixelNear(frame, 15, 15, kRed));
  EXPECT_TRUE(PixelNear(frame, 30, 60, kGreen));

  system().RemoveOverlayPass(blue);
  calls.clear();
  frame = Frame();
  // The pass added during the previous frame has order -10 and runs first. The removed pass is
  // gone, so the corner turns red.
  EXPECT_EQ(calls, (std::vector<int>{4, 1, 3}));
  EXPECT_TRUE(PixelNear(frame, 5, 5, kRed));

  // The UI goes over the world and under the overlays.
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  GameObject* cover = GameObject::Create("Cover", canvas);
  // Anchors at opposite corners with no extra size stretch the image over the whole canvas, so it
  // hides the green background everywhere the overlays do not reach.
  cover->transform().rect() = {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};
  cover->AddComponent<UIImage>()->SetColor(Color::FromHex(0x0000ff));
  frame = Frame();
  EXPECT_TRUE(PixelNear(frame, 30, 60, kBlue));
  EXPECT_TRUE(PixelNear(frame, 5, 5, kRed));
}

TEST_F(RenderSystemTest, AnOpaqueFullScreenImageHidesTheWorldWhichIsThenNotDrawn) {
  MakeCamera("Main Camera", {0, 0}, 5, Color::FromHex(0x00ff00));
  MakeSprite("Square", {0, 0}, {.sprite = "Sprite/white", .color = Color::FromHex(0xff0000)});
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  GameObject* cover = GameObject::Create("Cover", canvas);
  UIImage* image = cover->AddComponent<UIImage>();
  GameObject* badge = GameObject::Create("Badge", canvas);
  badge->transform().rect() = {.anchorMin = {0, 0}, .anchorMax = {0.25f, 0.25f}, .sizeDelta = {0, 0}};
  badge->AddComponent<UIImage>()->SetColor(Color::FromHex(0xffffff));
  struct Case {
    const char* name;
    RectTransformData rect;
    Color color;
    bool worldDrawn;
    Rgba8 middle;
  };
  const RectTransformData full{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};
  const RectTransformData part{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-4, 0}};
  const Case cases[] = {
      {"opaque over the whole screen", full, Color::FromHex(0x0000ff), false, kBlue},
      {"see-through", full, {0, 0, 1, 0.5f}, true, {128, 0, 128, 255}},
      {"short of an edge", part, Color::FromHex(0x0000ff), true, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cover->transform().rect() = c.rect;
    image->SetColor(c.color);
    engine_->Frame(0.02);
    EXPECT_EQ(system().lastFrame().cameras, c.worldDrawn ? 1 : 0);
    const Image frame = Frame();
    EXPECT_TRUE(PixelNear(frame, 30, 60, c.middle, 3));
    // What lies over the cover is drawn all the same.
    EXPECT_TRUE(PixelNear(frame, 5, kHeight - 5, kWhite));
  }
}

TEST_F(RenderSystemTest, FramesDrawTheWindowAndScreenshotsWriteIt) {
  MakeCamera("Main Camera", {0, 0}, 5, Color::FromHex(0x0000ff));
  MakeSprite("Square", {0, 0}, {.sprite = "Sprite/white", .color = Color::FromHex(0xff0000)});
  engine_->Frame(0.02);
  EXPECT_EQ(system().lastFrame().drawn, 1);
  EXPECT_EQ(system().screenSize(), (Vec2{kWidth, kHeight}));

  // Gives the screenshot a folder of its own, so no existing file can be mistaken for the result.
  testing_support::TempDir dir;
  const std::string path = (dir.path() / "shot.png").string();
  ASSERT_TRUE(system().Screenshot(path));
  // Read back from disk, which checks the encoded file and not just the picture in memory.
  const std::optional<Image> shot = ImageFile::Load(path);
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->Width(), kWidth);
  EXPECT_TRUE(PixelNear(*shot, 30, 60, kRed));
  EXPECT_TRUE(PixelNear(*shot, 2, 2, kBlue));

  // A folder that does not exist makes the call return false; it is not created on the way.
  EXPECT_FALSE(system().Screenshot((dir.path() / "missing" / "shot.png").string()));
}

TEST_F(RenderSystemTest, PolygonsFillConcaveOutlinesAndTileTheirTexture) {
  MakeCamera("Main Camera", {0, 0}, 5);
  GameObject* floor = GameObject::Create("Floor");
  // An L: the notch at the top right stays empty.
  auto* polygon = floor->AddComponent<PolygonRenderer>(PolygonRendererDef{
      .points = {{-2, -2}, {2, -2}, {2, 0}, {0, 0}, {0, 2}, {-2, 2}}, .color = Color::FromHex(0xff0000)});
  // Three indices per triangle: an outline of six corners splits into 6 - 2 = 4 triangles.
  EXPECT_EQ(polygon->triangles().size(), 12u);
  Image frame = Frame();
  EXPECT_TRUE(PixelNear(frame, Px(-1), Py(1), kRed));
  EXPECT_TRUE(PixelNear(frame, Px(1), Py(-1), kRed));
  EXPECT_TRUE(PixelNear(frame, Px(1), Py(1), kGrey, 2));

  // The quad sprite in 2-unit tiles from (-2, -2): each 2 × 2 cell shows all four colours.
  polygon->SetColor(Color::White());
  polygon->SetTexture("Sprite/quad");
  polygon->SetTileSize(Vec2{2, 2});
  polygon->SetOutline(Color::Black(), 0.25f);
  frame = Frame();
  // Tiles start at -2 and 0 on both axes. The point (-1.5, 1.5) is in the upper-left tile, in its
  // top-left quarter, so it is red; the next three samples each hit a different quarter in the
  // tiles below.
  EXPECT_TRUE(PixelNear(frame, Px(-1.5f), Py(1.5f), kRed));
  EXPECT_TRUE(PixelNear(frame, Px(-0.5f), Py(-1.5f), kWhite));
  EXPECT_TRUE(PixelNear(frame, Px(0.5f), Py(-1.5f), kBlue));
  EXPECT_TRUE(PixelNear(frame, Px(1.5f), Py(-0.5f), kGreen));
  EXPECT_TRUE(PixelNear(frame, Px(1), Py(1), kGrey, 2));
  // Sampled right on the left edge, where the outline covers the texture.
  EXPECT_TRUE(PixelNear(frame, Px(-2), Py(0), kBlack));

  // The object's transform places the polygon.
  floor->transform().SetLocalPosition({0, 10, 0});
  Frame();
  // The lowest corner is now at y = 8, above the view's top at 5, so the polygon is culled as a
  // whole.
  EXPECT_EQ(system().lastFrame().drawn, 0);
}

TEST_F(RenderSystemTest, ContentBuildsRenderersAndReportsMistakesWithTheirPlace) {
  // The layers have to be known before the content is built, since a name that is not in the list
  // is reported and the renderer stays on "Default".
  SortingLayers::Get().SetLayers({"Background", "Default", "Meat", "Foreground"});
  const nlohmann::json node = nlohmann::json::parse(R"({
    "name": "Level",
    "components": [ { "type": "SpriteRenderer", "sprite": "Sprite/quad", "size": [8, 2.4], "color": "#00ff00",
                      "sortingLayer": "Meat", "order": 2, "flipX": true, "drawMode": "Sliced",
                      "border": [10, 20, 30, 40], "pivot": [0, 1], "pixelsPerUnit": 50 } ],
    "children": [
      { "name": "Floor", "components": [ { "type": "PolygonRenderer", "points": [[0, 0], [4, 0], [4, 1]],
                                            "color": "#c58b5a", "outlineWidth": 0.1, "sortingLayer": "Background" } ] },
      { "name": "Bad", "components": [
        { "type": "SpriteRenderer", "sortingLayer": "Nowhere", "size": [-1, 2], "drawMode": "Stretch" },
        { "type": "PolygonRenderer", "points": [[0, 0], [1, 1]] } ] }
    ]
  })");
  Resources& resources = engine_->resources();
  GameObject* level = resources.InstantiateNode(node, "level.json", "", nullptr);
  ASSERT_NE(level, nullptr);
  const auto* sprite = level->GetComponent<SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->sprite(), "Sprite/quad");
  EXPECT_EQ(sprite->size(), (Vec2{8, 2.4f}));
  EXPECT_EQ(sprite->color(), Color::FromHex(0x00ff00));
  EXPECT_EQ(sprite->sortingLayerName(), "Meat");
  EXPECT_EQ(sprite->sortingOrder(), 2);
  EXPECT_TRUE(sprite->flipX());
  EXPECT_EQ(sprite->drawMode(), SpriteDrawMode::Sliced);
  EXPECT_EQ(sprite->def().border, (Borders{10, 20, 30, 40}));
  EXPECT_EQ(sprite->pivot(), (Vec2{0, 1}));
  // The sprite's natural size depends on pixelsPerUnit, not on the "size" field. It measured 2 × 2
  // units in the earlier test, at the default of 100 pixels per unit; halving that to 50 doubles
  // it to 4 × 4.
  EXPECT_EQ(sprite->spriteSize(), (Vec2{4, 4}));

  const auto* floor = level->Find("Floor")->GetComponent<PolygonRenderer>();
  EXPECT_EQ(floor->triangles().size(), 3u);
  EXPECT_EQ(floor->sortingLayerName(), "Background");

  const auto* bad = level->Find("Bad")->GetComponent<SpriteRenderer>();
  // The object and its components are still built, and the bad fields keep their defaults.
  EXPECT_EQ(bad->sortingLayerName(), "Default");
  EXPECT_EQ(bad->drawMode(), SpriteDrawMode::Simple);
  std::vector<std::string> where;
  for (const ContentError& e : resources.errors().list()) where.push_back(e.where);
  // Errors follow the order of the components and, within one, the order in which its fields are
  // read: the layer comes last although the JSON names it first. The outline with two points is
  // reported for its list as a whole.
  EXPECT_EQ(where, (std::vector<std::string>{"/children/1/components/0/size", "/children/1/components/0/drawMode",
                                             "/children/1/components/0/sortingLayer",
                                             "/children/1/components/1/points"}));
}

TEST_F(RenderSystemTest, AMissingSpriteIsReportedOnceAndDrawsNothing) {
  MakeCamera("Main Camera", {0, 0}, 5);
  SpriteRenderer* ghost = MakeSprite("Ghost", {0, 0}, {.sprite = "Sprite/nothing_here", .size = Vec2{1, 1}});
  LogCapture log;
  Image frame = Frame();
  frame = Frame();
  int reports = 0;
  // Each line that names the sprite adds one. Two frames were drawn, so a report per frame would
  // give 2.
  for (const LogLine& line : log.Lines()) reports += line.text.find("Sprite/nothing_here") != std::string::npos;
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(PixelNear(frame, 30, 60, kGrey, 2));
  // A failed lookup does not spoil the renderer: given a name that exists, it draws in the next
  // frame.
  ghost->SetSprite("Sprite/white");
  EXPECT_TRUE(PixelNear(Frame(), 30, 60, kWhite));
}

}  // namespace
}  // namespace engine
