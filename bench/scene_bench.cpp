// A busy level frame drawn through the render system at 540 × 1170 offscreen, with the game's
// art: three kitchen layers, outlined map polygons (one tiled with a texture), the pan, a meat
// strip of ten bones with its highlight (rebuilt every frame as the bones sway), 120 props of
// which a quarter turn, and 40 objects off screen that culling must skip. Engine::Frame runs the
// whole loop, so the figure includes collecting, sorting and culling the renderers. Variants
// draw one part of the level at a time. Budget for the whole frame: 8.3 ms (120 fps).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/PolygonRenderer.h"
#include "engine/scene/RenderSystem.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/StripRenderer.h"

namespace {

using namespace engine;

// Times whole engine frames over a hand-built level instead of direct renderer calls. The first
// run builds the level once, as objects grouped under five root objects, and later runs share it.
// Each benchmark passes a Parts to Run, which switches the roots on or off, moves the bones and
// the turning props, and lets Engine::Frame do the drawing. Three such frames go untimed before
// measuring starts, and the counters are read once after the loop.
const char* const kProps[] = {"Sprite/mug",   "Sprite/plate", "Sprite/plank", "Sprite/hook",
                              "Sprite/shelf", "Sprite/fan",   "Sprite/pepper_shaker", "Sprite/bacon_coin"};

// Member order matters: the render system holds a plain pointer to the renderer, so the engine is
// declared last of the three and destroyed first. The GameObject pointers are not owned here.
struct Level {
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<Engine> engine;
  std::vector<GameObject*> bones;
  std::vector<GameObject*> turning;
  // Roots of the parts, switched on and off by the variants.
  GameObject *backgrounds = nullptr, *map = nullptr, *pan = nullptr, *meat = nullptr, *props = nullptr;
};

// Position is relative to the parent, with z at 0. Create is not told which engine to use, so
// calls come after the Engine has been made.
GameObject* Place(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPosition({at.x, at.y, 0});
  return o;
}

// Built once, on the first call, which Run makes before its timed loop. Returning the level leaves
// the renderer at the same heap address, so the pointer given to the render system stays valid.
Level& TheLevel() {
  static Level level = [] {
    Log::SetConsoleLevel(LogLevel::Warning);
    Level l;
    l.platform = Platform::Create({.mode = RunMode::Offscreen, .width = 540, .height = 1170});
    l.renderer = Renderer::Create(*l.platform);
    l.engine = std::make_unique<Engine>(
        EngineDef{.clock = std::make_unique<ManualClock>(), .seed = 1, .contentDir = PANFLIP_CONTENT_DIR});
    // Comes before any frame is run, as the scene is drawn through this renderer.
    l.engine->Subsystem<RenderSystem>().SetRenderer(l.renderer.get());

    GameObject* camera = Place("Main Camera", {0, 2});
    // Place leaves z at 0, so the position is set again to move the camera back to z -10.
    camera->transform().SetLocalPosition({0, 2, -10});
    camera->AddComponent<Camera>(CameraDef{.orthographicSize = 10, .backgroundColor = Color::FromHex(0xf6e3c4)});

    l.backgrounds = Place("Backgrounds", {0, 0});
    const char* layers[] = {"Background/kitchen_far", "Background/kitchen_middle", "Background/kitchen_near"};
    // The near layer is half as tall and hangs from its bottom edge: placed at y -9 it reaches
    // 1.24. The other two are centred on the camera's y of 2 and span -8.24 to 12.24. The order i
    // puts far behind middle and middle behind near.
    for (int i = 0; i < 3; ++i) {
      auto* s = Place(layers[i], {0, i == 2 ? -9.0f : 2.0f}, l.backgrounds)->AddComponent<SpriteRenderer>(SpriteRendererDef{
          .sprite = layers[i], .size = Vec2{61.44f, i == 2 ? 10.24f : 20.48f}, .pixelsPerUnit = 50,
          .pivot = {0.5f, i == 2 ? 0.0f : 0.5f}, .drawMode = SpriteDrawMode::Tiled});
      s->SetSortingLayer("Background");
      s->SetSortingOrder(i);
    }
    l.map = Place("Map", {0, 0});
    Place("Floor", {0, -6}, l.map)->AddComponent<PolygonRenderer>(PolygonRendererDef{
        .points = {{-6, -1}, {6, -1}, {6, 1}, {-6, 1}}, .color = Color::FromHex(0xb9773f),
        .outlineColor = Color::FromHex(0x5c3a2e), .outlineWidth = 0.08f});
    // A wall of 2.4 by 2.4 units with tiles of 1.2 shows the texture two by two.
    Place("Wall", {2.2f, -4.5f}, l.map)->AddComponent<PolygonRenderer>(PolygonRendererDef{
        .points = {{0, 0}, {2.4f, 0}, {2.4f, 2.4f}, {0, 2.4f}}, .texture = "Sprite/tiles_block",
        .tileSize = Vec2{1.2f, 1.2f}, .outlineColor = Color::FromHex(0x5c3a2e), .outlineWidth = 0.08f});
    // Four five-sided ledges step down to the right, from (-4, 5) to (3.5, -1), with gaps of half
    // a unit between them.
    for (int i = 0; i < 4; ++i)
      Place("Ledge" + std::to_string(i), {-4.0f + i * 2.5f, 5.0f - i * 2}, l.map)
          ->AddComponent<PolygonRenderer>(PolygonRendererDef{
              .points = {{0, 0}, {2, 0}, {2, 0.4f}, {1, 0.7f}, {0, 0.4f}}, .color = Color::FromHex(0xc58b5a),
              .outlineColor = Color::FromHex(0x5c3a2e), .outlineWidth = 0.06f});

    GameObject* pot = l.pan = Place("Pot", {0.8f, -3.5f});
    pot->transform().SetLocalRotation(-10);
    // The sprite sits on a child, so it takes its 10 degree tilt from the pot.
    Place("Model", {0, 0}, pot)->AddComponent<SpriteRenderer>(SpriteRendererDef{.sprite = "Sprite/pan_01"});

    GameObject* meat = l.meat = Place("Meat", {0, 0});
    // The spacing of half a unit is repeated in Run's animation, which rewrites these positions
    // every frame; change both together.
    for (int i = 0; i < 10; ++i) l.bones.push_back(Place("Bone" + std::to_string(i), {-2.5f + i * 0.5f, 1}, meat));
    auto* strip = meat->AddComponent<StripRenderer>(StripRendererDef{.sprite = "Sprite/meat_01", .width = 0.9f});
    strip->SetBones(l.bones);
    strip->SetSortingOrder(5);
    auto* light = Place("Light", {0, 0}, meat)->AddComponent<StripRenderer>(
        StripRendererDef{.sprite = "Sprite/meat_01_Light", .width = 0.9f});
    // The highlight follows the same ten bones as the meat and sorts one step above it, so the two
    // bend alike and the light stays on top.
    light->SetBones(l.bones);
    light->SetSortingOrder(6);

    l.props = Place("Props", {0, 0});
    // The first 120 are scattered by remainders, x from -4.2 to 4.1 and y from -8 to 10.9: prop 5
    // gets 17 and 75, so it stands at (-2.5, -0.5). The other 40 stand in a row from x 150 to 189.
    for (int i = 0; i < 160; ++i) {
      // The last 40 lie far outside the view.
      const Vec2 at = i < 120 ? Vec2{-4.2f + float((i * 37) % 84) / 10, -8.0f + float((i * 53) % 190) / 10}
                              : Vec2{30.0f + i, 0};
      auto* prop = Place("Prop" + std::to_string(i), at, l.props)->AddComponent<SpriteRenderer>(
          SpriteRendererDef{.sprite = kProps[i % std::size(kProps)], .pixelsPerUnit = 300});
      // Seven orders against eight sprites, so each order mixes different textures. Orders 5 and 6
      // are also those of the meat and its highlight.
      prop->SetSortingOrder(i % 7);
      // Picks 40 props, 30 of them among the first 120. As every fourth index is taken from a list
      // of eight, only mugs and shelves turn.
      if (i % 4 == 0) l.turning.push_back(&prop->gameObject());
    }
    return l;
  }();
  return level;
}

// Everything defaults to shown, so a variant names the parts it leaves out.
struct Parts {
  bool backgrounds = true, map = true, pan = true, meat = true, props = true;
};

// All five roots are set on every run, because the level is shared and the previous variant may
// have left some switched off.
void Run(benchmark::State& state, const Parts& parts) {
  Level& l = TheLevel();
  l.backgrounds->SetActive(parts.backgrounds);
  l.map->SetActive(parts.map);
  l.pan->SetActive(parts.pan);
  l.meat->SetActive(parts.meat);
  l.props->SetActive(parts.props);
  int frame = 0;
  // Bones ride a sine wave between y 0.4 and 1.6, each half a radian behind its neighbour. Props
  // turn 3 degrees a frame, a full turn in 120 frames. This runs inside the timing, and also for
  // parts that are switched off.
  auto animate = [&] {
    for (size_t i = 0; i < l.bones.size(); ++i)
      l.bones[i]->transform().SetLocalPosition({-2.5f + i * 0.5f, 1 + 0.6f * std::sin(i * 0.5f + frame * 0.1f), 0});
    for (GameObject* o : l.turning) o->transform().SetLocalRotation(float(frame * 3 % 360));
    ++frame;
  };
  // Warms up after the switch of parts, so the first draws of newly shown art are not timed. The
  // step passed is a fixed 1/120 s, however long a frame really takes.
  for (int i = 0; i < 3; ++i) {
    animate();
    l.engine->Frame(1.0 / 120);
  }
  for (auto _ : state) {
    animate();
    l.engine->Frame(1.0 / 120);
  }
  // These counts describe the last frame alone, not an average over the run.
  const RenderSystem::FrameStats& stats = l.engine->Subsystem<RenderSystem>().lastFrame();
  state.counters["drawn"] = stats.drawn;
  state.counters["culled"] = stats.culled;
  state.counters["draw_calls"] = l.renderer->Stats().drawCalls;
  state.counters["baked_mb"] = double(l.renderer->Stats().bakedBytes) / (1 << 20);
}

void BM_BusyLevelFrame(benchmark::State& state) { Run(state, {}); }
void BM_LevelBackgrounds(benchmark::State& state) { Run(state, {.map = false, .pan = false, .meat = false, .props = false}); }
void BM_LevelMap(benchmark::State& state) { Run(state, {.backgrounds = false, .pan = false, .meat = false, .props = false}); }
void BM_LevelMeatAndPan(benchmark::State& state) { Run(state, {.backgrounds = false, .map = false, .props = false}); }
void BM_LevelProps(benchmark::State& state) { Run(state, {.backgrounds = false, .map = false, .pan = false, .meat = false}); }
// With every root off, what is left is the engine loop, the empty camera view and the animation's
// transform writes: the base to compare the other variants with.
void BM_LevelCameraOnly(benchmark::State& state) {
  Run(state, {.backgrounds = false, .map = false, .pan = false, .meat = false, .props = false});
}

BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelBackgrounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelMeatAndPan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelProps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelCameraOnly)->Unit(benchmark::kMillisecond);

}  // namespace
