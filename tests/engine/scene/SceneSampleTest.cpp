// A kitchen level put together from the game's own art and drawn at phone size: the far and
// near kitchen layers, a tiled floor and a ramp from map polygons, the pan, and a strip of
// bacon draped from the left onto it with its highlight. The picture is written to
// /tmp/scene_sample.png for a look by eye.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/PolygonRenderer.h"
#include "engine/scene/RenderSystem.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/StripRenderer.h"

namespace engine {
namespace {

GameObject* Place(const std::string& name, Vec2 position, float rotation = 0, GameObject* parent = nullptr) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform().SetLocalPosition({position.x, position.y, 0});
  object->transform().SetLocalRotation(rotation);
  return object;
}

TEST(SceneSampleTest, AKitchenLevelDrawnFromTheGamesArt) {
  auto platform = Platform::Create({.mode = RunMode::Offscreen, .width = 540, .height = 1170});
  ASSERT_NE(platform, nullptr);
  auto renderer = Renderer::Create(*platform);
  ASSERT_NE(renderer, nullptr);
  {
    Engine engine(EngineDef{.clock = std::make_unique<ManualClock>(), .seed = 1, .contentDir = PANFLIP_CONTENT_DIR});
    RenderSystem& system = engine.Subsystem<RenderSystem>();
    system.SetRenderer(renderer.get());

    GameObject* camera = Place("Main Camera", {0, 2});
    camera->transform().SetLocalPosition({0, 2, -10});
    camera->AddComponent<Camera>(CameraDef{.orthographicSize = 10, .backgroundColor = Color::FromHex(0xf6e3c4)});

    // Kitchen layers: 50 image units per world unit, tiled along x past both edges.
    Place("Far", {0, 4})->AddComponent<SpriteRenderer>(SpriteRendererDef{
        .sprite = "Background/kitchen_far", .size = Vec2{61.44f, 20.48f}, .pixelsPerUnit = 50,
        .drawMode = SpriteDrawMode::Tiled})->SetSortingLayer("Background");
    auto* near = Place("Near", {0, -9})->AddComponent<SpriteRenderer>(SpriteRendererDef{
        .sprite = "Background/kitchen_near", .size = Vec2{61.44f, 10.24f}, .pixelsPerUnit = 50,
        .pivot = {0.5f, 0}, .drawMode = SpriteDrawMode::Tiled});
    near->SetSortingLayer("Background");
    near->SetSortingOrder(1);

    // Map geometry: a tiled floor slab and a ramp up to the left.
    Place("Floor", {0, -6})->AddComponent<PolygonRenderer>(PolygonRendererDef{
        .points = {{-6, -1}, {6, -1}, {6, 1}, {-6, 1}}, .texture = "Sprite/tiles_block", .tileSize = Vec2{1.2f, 1.2f},
        .outlineColor = Color::FromHex(0x5c3a2e), .outlineWidth = 0.08f});
    Place("Ramp", {-4.6f, -5})->AddComponent<PolygonRenderer>(PolygonRendererDef{
        .points = {{0, 0}, {3, 0}, {0, 3}}, .color = Color::FromHex(0xc58b5a),
        .outlineColor = Color::FromHex(0x5c3a2e), .outlineWidth = 0.08f});

    GameObject* pot = Place("Pot", {0.8f, -3.5f}, -10);
    auto* pan = Place("Model", {0, 0}, 0, pot)->AddComponent<SpriteRenderer>(SpriteRendererDef{.sprite = "Sprite/pan_01"});
    EXPECT_EQ(pan->size(), (Vec2{8, 2.4f}));

    // Eight bones hanging from above and settling on the pan's surface (its rim is 0.24 units
    // above its centre), written in the pan's frame.
    GameObject* meat = Place("Meat", {0, 0});
    meat->SetLayer(7);
    std::vector<GameObject*> bones;
    const Vec2 chain[] = {{-1.8f, 4.4f}, {-1.7f, 3.6f}, {-1.5f, 2.8f}, {-1.1f, 2.1f},
                          {-0.5f, 1.4f}, {0.3f, 0.9f},  {1.2f, 0.72f}, {2.1f, 0.7f}};
    for (size_t i = 0; i < std::size(chain); ++i)
      bones.push_back(Place("Bone" + std::to_string(i), pot->transform().TransformPoint(chain[i]), 0, meat));
    auto* strip = meat->AddComponent<StripRenderer>(
        StripRendererDef{.sprite = "Sprite/meat_01", .width = 0.9f, .endExtension = 0.35f});
    strip->SetBones(bones);
    strip->SetSortingOrder(5);
    auto* light = Place("Light", {0, 0}, 0, meat)->AddComponent<StripRenderer>(
        StripRendererDef{.sprite = "Sprite/meat_01_Light", .width = 0.9f, .endExtension = 0.35f});
    light->SetBones(bones);
    light->SetSortingOrder(6);

    engine.Frame(1.0 / 60);
    EXPECT_EQ(system.lastFrame().culled, 0);
    EXPECT_EQ(system.lastFrame().drawn, 7);
    const Image frame = system.RenderFrameToImage();
    ASSERT_EQ(frame.Width(), 540);
    ASSERT_TRUE(ImageFile::SavePng(frame, "/tmp/scene_sample.png"));

    Camera& view = *camera->GetComponent<Camera>();
    auto at = [&](Vec2 world) {
      const Vec3 p = view.WorldToScreenPoint({world.x, world.y, 0});
      return frame.At(int(std::lround(p.x)), int(std::lround(p.y)));
    };
    // The bacon's lean is red, the pan's bowl dark, the floor's tiles blue on the whole.
    // Half-way to the right edge lies the lean's dark stripe (the fat runs on the left-hand side).
    const size_t middle = strip->centerLine().size() / 2;
    const Rgba8 bacon = at(Lerp(strip->centerLine()[middle], strip->rightEdge()[middle], 0.5f));
    EXPECT_GT(bacon.r, 150);
    EXPECT_LT(bacon.g, 120);
    const Rgba8 bowl = at(pot->transform().TransformPoint({1.5f, -0.5f}));
    EXPECT_LT(int(bowl.r) + bowl.g + bowl.b, 250);
    int blue = 0, red = 0;
    for (float x = -4; x <= 4; x += 0.1f) {
      const Rgba8 tile = at({x, -6.3f});
      blue += tile.b;
      red += tile.r;
    }
    EXPECT_GT(blue, red);
    system.SetRenderer(nullptr);
  }
  renderer.reset();
  platform.reset();
}

}  // namespace
}  // namespace engine
