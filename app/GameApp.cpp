#include "app/GameApp.h"

#include <memory>

#include "engine/ads/MediationService.h"
#include "engine/ads/MediationSettings.h"
#include "engine/app/WindowDriver.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/RenderSystem.h"
#include "game/core/GameRegistry.h"
#include "game/core/S0.h"
#include "game/persistence/DataContral.h"

namespace app {
namespace {

// Fixed-rate runs (tests, replays, screenshots) get a manual clock that moves one frame at a
// time, starting at --now or at the machine's local time.
std::unique_ptr<engine::Clock> MakeClock(const Options& o, engine::ManualClock*& manual) {
  if (o.fps <= 0 && !o.now) return std::make_unique<engine::SystemClock>();
  engine::SystemClock system;
  const engine::DateTime start = o.now ? *o.now : system.LocalNow();
  auto clock = std::make_unique<engine::ManualClock>(start, o.now ? 0 : system.UtcOffsetSeconds(start));
  manual = clock.get();
  return clock;
}

engine::RunMode PlatformMode(RunMode mode) {
  switch (mode) {
    case RunMode::Windowed: return engine::RunMode::Windowed;
    case RunMode::Offscreen: return engine::RunMode::Offscreen;
    case RunMode::Headless: return engine::RunMode::Headless;
  }
  return engine::RunMode::Headless;
}

}  // namespace

int RunGame(const Options& o) {
  // A run without a window has no one to listen: mix nothing, but keep every sound's timing.
  if (o.mode == RunMode::Headless) engine::AudioService::SetDefaults({.mode = engine::AudioMode::Null, .clockOnly = true});
  engine::ManualClock* manual = nullptr;
  engine::EngineDef def;
  def.clock = MakeClock(o, manual);
  def.seed = o.seed != 0 ? o.seed : static_cast<uint64_t>(engine::SystemClock().RealSeconds() * 1e6);
  def.contentDir = o.contentDir;
  engine::Engine engine(std::move(def));
  game::RegisterGameComponents(engine.registry());
  game::ConfigureGame({.saveDir = o.saveDir});

  auto driver = engine::WindowDriver::Create(
      engine, {.platform = {.mode = PlatformMode(o.mode), .title = "Pan Flip"}, .fixedFps = o.fps, .clock = manual});
  if (!driver) {
    engine::Log::Error("the window could not be opened; try --offscreen or --headless");
    return 1;
  }

  // The ad card is drawn over everything else of the frame. Nobody can answer an advertisement
  // in a run without a window unless the run says how.
  std::string ads = o.ads;
  if (o.mode == RunMode::Headless && ads.find("auto=") == std::string::npos) ads += ads.empty() ? "auto=watch" : ",auto=watch";
  auto& mediation = engine.Subsystem<engine::MediationService>();
  mediation.Configure(*engine::MediationSettings::Parse(ads, nullptr));
  auto& renderSystem = engine::RenderSystem::Get();
  if (renderSystem.renderer()) {
    mediation.SetRenderer(renderSystem.renderer());
    renderSystem.AddOverlayPass([&mediation](engine::Renderer& r) { mediation.DrawOverlay(r); }, 1000);
  } else {
    mediation.SetCanvasSize(renderSystem.screenSize());
  }

  engine.scenes().LoadSceneNow("S0");

  // Windowed runs go on until the player closes the window. Runs without a window stop after
  // --frames, or (without it) once the boot has reached the home scene or waits for the privacy
  // answer, which nobody can give.
  int frames = 0;
  if (o.mode == RunMode::Windowed || o.frames > 0) {
    frames = driver->Run(o.frames);
  } else {
    bool homeReached = false;
    frames = driver->Run(0, [&] {
      if (homeReached) return true;
      homeReached = engine.scenes().activeSceneName() == "ReadyScene" ||
                    game::S0::stage == game::S0::Stage::ConsentPending;
      return false;
    });
  }
  if (!o.screenshot.empty() && !driver->Screenshot(o.screenshot)) {
    engine::Log::Error("the screenshot could not be written to " + o.screenshot);
  }
  engine::Log::Info("stopped after " + std::to_string(frames) + " frames in scene " +
                    engine.scenes().activeSceneName());
  driver->NotifyQuit();
  // The models subscribe to engine objects' events: drop them while the engine still exists.
  game::DataContral::Reset();
  driver.reset();
  return 0;
}

}  // namespace app
