// A frame of play drawn with offscreen software rendering: the busiest map of the real content
// during a real toss, each Engine frame simulating and drawing the level scene through the render
// system (backgrounds, map, pan, meat, props; the in-level screens are not part of a simulated
// level). At half the reference screen, 540 × 1170, and at the full 1080 × 2340; the budget for
// either is the 120 fps frame, 8.3 ms. The renderer lives across tosses, like the game's across
// levels, so its caches are warm; the first frames are drawn before timing starts.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "bench/TossLoop.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderSystem.h"
#include "engine/ui/UISystem.h"

namespace {

struct Screen {
  std::unique_ptr<engine::Platform> platform;
  std::unique_ptr<engine::Renderer> renderer;
};

Screen& ScreenOf(int width, int height) {
  static std::map<std::pair<int, int>, Screen> screens;
  Screen& s = screens[{width, height}];
  if (!s.platform) {
    s.platform = engine::Platform::Create({.mode = engine::RunMode::Offscreen, .width = width, .height = height});
    if (s.platform) s.renderer = engine::Renderer::Create(*s.platform);
  }
  return s;
}

void BM_PlayFrameRendered(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  Screen& screen = ScreenOf(width, height);
  if (!screen.renderer) {
    state.SkipWithError("no offscreen renderer on this machine");
    return;
  }
  const engine::Vec2 size{float(width), float(height)};
  bench::TossLoop loop({.mapId = bench::BusiestMap(), .onNewLevel = [&](sim::LevelSim&) {
                          engine::RenderSystem::Get().SetRenderer(screen.renderer.get());
                          engine::RenderSystem::Get().SetScreenSize(size);
                          engine::UISystem::Get().SetScreenSize(size);
                        }});
  if (!loop.error().empty()) {
    state.SkipWithError(loop.error().c_str());
    return;
  }
  for (int i = 0; i < 30; ++i) loop.Frame();  // the art is rasterised as it is first drawn
  const engine::RendererStats before = screen.renderer->Stats();
  const long framesBefore = loop.frames();
  for (auto _ : state) state.SetIterationTime(loop.TimedFrame());
  const engine::RendererStats after = screen.renderer->Stats();
  const double frames = double(std::max(1L, loop.frames() - framesBefore));
  // Work the caches should have saved: sprites baked again or rasterised again in play.
  state.counters["bakes_per_frame"] = (after.bakedCopies - before.bakedCopies) / frames;
  state.counters["rasters_per_frame"] = (after.svgRasterisations - before.svgRasterisations) / frames;
  const engine::RenderSystem::FrameStats& stats = engine::RenderSystem::Get().lastFrame();
  state.counters["map"] = bench::BusiestMap();
  state.counters["drawn"] = stats.drawn;
  state.counters["culled"] = stats.culled;
  state.counters["draw_calls"] = screen.renderer->Stats().drawCalls;
  state.counters["baked_mb"] = double(screen.renderer->Stats().bakedBytes) / (1 << 20);
  engine::RenderSystem::Get().SetRenderer(nullptr);
}
BENCHMARK(BM_PlayFrameRendered)
    ->Args({540, 1170})
    ->Args({1080, 2340})
    ->ArgNames({"w", "h"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
