// A typical frame of software rendering at 540 × 1170 offscreen: map polygons, the meat strip,
// about 200 sprites (most upright and untinted as in play, some rotated, tinted or fading) and
// 30 labels, one of which changes every frame. Variants isolate the costly cases. The budget
// for the whole frame is 8.3 ms (120 fps).

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Triangulate.h"

namespace {

using namespace engine;

// Times software-drawn frames composed from a recipe of counts. The first run builds one shared
// scene (offscreen platform, renderer, four SVG textures, a triangulated map) and later runs reuse
// it with its textures already loaded. Each benchmark hands a Mix to Run, which draws three
// untimed frames and then calls DrawFrame once per timed iteration. A frame number carried through
// both loops drives all movement, so every run of a variant goes through the same pictures in the
// same order.
constexpr int kWidth = 540, kHeight = 1170;

// Art in the game's style: flat shapes with rounded corners and a little shading.
const char* const kSvgs[] = {
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect x="2" y="2" width="60" height="60" rx="14" fill="#f4a259"/><rect x="8" y="8" width="48" height="20" rx="8" fill="#f7c59f"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><circle cx="32" cy="32" r="30" fill="#e05d5d"/><circle cx="24" cy="24" r="8" fill="#ffd6d6"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="48"><rect x="0" y="0" width="96" height="48" rx="24" fill="#5b8e7d"/><rect x="10" y="8" width="76" height="14" rx="7" fill="#8cb8a8"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="64"><path d="M24 2 L46 40 Q24 70 2 40 Z" fill="#bc4b51"/></svg>)",
};

// The renderer is made from the platform, so it is declared after it and destroyed before it. The
// three map fields belong together: mapIndices counts into map, and mapVertices has one vertex per
// point of map in the same order.
struct Scene {
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Renderer> renderer;
  std::vector<TextureId> sprites;
  std::vector<Vec2> map;
  std::vector<int> mapIndices;
  std::vector<Vertex> mapVertices;
};

// The lambda runs on the first call only; later calls return the same scene. Run calls this before
// its timed loop, so the building is not measured.
Scene& TheScene() {
  static Scene scene = [] {
    Log::SetConsoleLevel(LogLevel::Warning);
    Scene s;
    s.platform = Platform::Create({.mode = RunMode::Offscreen, .width = kWidth, .height = kHeight});
    s.renderer = Renderer::Create(*s.platform);
    const auto dir = std::filesystem::temp_directory_path() / "panflip_render_bench";
    std::filesystem::create_directories(dir);
    for (size_t i = 0; i < std::size(kSvgs); ++i) {
      const auto path = dir / ("sprite" + std::to_string(i) + ".svg");
      // The temporary stream closes at the end of this statement, so the text is flushed before
      // LoadTexture opens the path. A file left by an earlier run is overwritten.
      std::ofstream(path) << kSvgs[i];
      s.sprites.push_back(s.renderer->LoadTexture(path.string()));
    }
    // Static map geometry, triangulated once as the map component would.
    s.map = {{0, 900}, {540, 860}, {540, 1170}, {0, 1170}, {0, 1000}, {200, 1000}, {220, 950}, {0, 950}};
    // The outline is concave: a notch between y 950 and 1000 cuts in from the left edge, so a
    // plain fan from the first point would fill it.
    Triangulate(s.map, s.mapIndices);
    for (const Vec2& p : s.map) s.mapVertices.push_back({p, Color::FromHex(0x6d4c41), {}});
    return s;
  }();
  return scene;
}

// Everything defaults to nothing, so a variant names only what it wants drawn.
struct Mix {
  int upright = 0, rotated = 0, tinted = 0, fading = 0;
  int labels = 0;
  bool world = false;  // map polygons and the meat strip
};

// Draws in a fixed order: world, upright, rotated, tinted and fading sprites, then labels. Apart
// from the frame number nothing varies between calls with the same mix.
void DrawFrame(Scene& s, const Mix& mix, int frame) {
  Renderer& r = *s.renderer;
  r.BeginFrame(Color::FromHex(0xfdf0d5));
  if (mix.world) {
    r.DrawMesh({.vertices = s.mapVertices, .indices = s.mapIndices});
    // The meat: a strip of 24 segments following a gentle curve.
    Vertex strip[50];
    // 25 columns of two vertices fill the 50 entries and give 24 segments, x running from 120 to
    // 408 and u from 0 to 1. The wave moves on by 0.05 radians a frame, so the mesh differs each
    // time.
    for (int i = 0; i < 25; ++i) {
      const float x = 120 + i * 12.0f, y = 600 + 30 * std::sin(i * 0.3f + frame * 0.05f);
      strip[2 * i] = {{x, y - 18}, Color::FromHex(0xe07a5f), {i / 24.0f, 0}};
      strip[2 * i + 1] = {{x, y + 18}, Color::FromHex(0xc9644a), {i / 24.0f, 1}};
    }
    r.DrawMesh({.texture = s.sprites[2], .vertices = strip, .topology = MeshTopology::TriangleStrip, .textureScale = 3});
  }
  // n runs on through all four sprite groups, so a later group takes new places instead of
  // covering an earlier one.
  int n = 0;
  // Spreads sprites without random numbers: x stays in 30 to 509 and y in 40 to 1119. For i = 5,
  // 485 % 480 gives x 35 and 265 gives y 305.
  auto place = [&](int i) { return Vec2{float(30 + (i * 97) % 480), float(40 + (i * 53) % 1080)}; };
  // Sizes run from 40 to 109. With four textures taken in turn, a pair of texture and size first
  // repeats after 140 sprites.
  auto size = [&](int i) { return float(40 + (i * 13) % 70); };
  for (int i = 0; i < mix.upright; ++i, ++n)
    r.DrawSprite(SpriteDraw::At(s.sprites[n % s.sprites.size()], place(n), {size(n), size(n)}));
  for (int i = 0; i < mix.rotated; ++i, ++n) {
    SpriteDraw d = SpriteDraw::At(s.sprites[n % s.sprites.size()], place(n), {size(n), size(n)});
    // One degree further each frame, so a rotated sprite meets a new angle every time until 360
    // frames have passed.
    d.rotation = float((n * 37 + frame) % 360);
    r.DrawSprite(d);
  }
  for (int i = 0; i < mix.tinted; ++i, ++n) {
    SpriteDraw d = SpriteDraw::At(s.sprites[n % s.sprites.size()], place(n), {size(n), size(n)});
    d.tint = Color{0.6f, 0.6f, 0.6f, 1};  // grey icons, pressed buttons
    r.DrawSprite(d);
  }
  for (int i = 0; i < mix.fading; ++i, ++n) {
    SpriteDraw d = SpriteDraw::At(s.sprites[n % s.sprites.size()], place(n), {size(n), size(n)});
    // Alpha swings between 0 and 1 about every 63 frames, starting at 0.5, and is the same for all
    // fading sprites of a frame.
    d.tint = Color{1, 1, 1, 0.5f + 0.5f * std::sin(frame * 0.1f)};
    r.DrawSprite(d);
  }
  TextStyle style;
  style.size = 30;
  style.color = Color::FromHex(0x3d405b);
  style.hAlign = HAlign::Center;
  style.vAlign = VAlign::Middle;
  static const char* const kLabels[] = {"开始游戏", "关卡 12", "每日挑战", "皮肤", "设置", "分享", "<color=#e07a5f>30</color>/30"};
  for (int i = 0; i < mix.labels; ++i) {
    // Three columns at x 20, 190 and 360. Thirty labels make ten rows, the last ending at y 1080;
    // an eleventh row would run past the 1170 screen height.
    const Rect rect{float(20 + (i % 3) * 170), float(30 + (i / 3) * 110), 160, 60};
    // The changing label cycles through 50 texts, 00:10 to 00:59; the others keep theirs from
    // frame to frame.
    if (i == 0) {
      const std::string timer = "00:" + std::to_string(10 + frame % 50);
      r.DrawText({timer, rect, style});
    } else {
      r.DrawText({kLabels[i % std::size(kLabels)], rect, style});
    }
  }
  // Presenting runs the queued software drawing, so it is inside the timing.
  r.EndFrame();
}

void Run(benchmark::State& state, const Mix& mix) {
  Scene& s = TheScene();
  int frame = 0;
  for (int i = 0; i < 3; ++i) DrawFrame(s, mix, frame++);  // rasterise and cache first
  for (auto _ : state) DrawFrame(s, mix, frame++);
  // Reported as read, with no starting value subtracted, from a renderer that all variants share.
  state.counters["svg_rasters"] = s.renderer->Stats().svgRasterisations;
  state.counters["draw_calls"] = s.renderer->Stats().drawCalls;
}

void BM_TypicalFrame(benchmark::State& state) {
  // The four groups add up to 200 sprites, the same number as in the single-kind variants below,
  // so their times can be compared.
  Run(state, {.upright = 150, .rotated = 25, .tinted = 15, .fading = 10, .labels = 30, .world = true});
}
void BM_UprightSprites200(benchmark::State& state) { Run(state, {.upright = 200}); }
void BM_RotatedSprites200(benchmark::State& state) { Run(state, {.rotated = 200}); }
void BM_TintedSprites200(benchmark::State& state) { Run(state, {.tinted = 200}); }
void BM_FadingSprites200(benchmark::State& state) { Run(state, {.fading = 200}); }
void BM_Labels30(benchmark::State& state) { Run(state, {.labels = 30}); }
void BM_WorldGeometry(benchmark::State& state) { Run(state, {.world = true}); }
// Only the clear and the present remain: the fixed cost contained in every other figure.
void BM_EmptyFrame(benchmark::State& state) { Run(state, {}); }

BENCHMARK(BM_TypicalFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UprightSprites200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotatedSprites200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TintedSprites200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FadingSprites200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Labels30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldGeometry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
