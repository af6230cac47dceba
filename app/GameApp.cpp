#include "app/GameApp.h"

#include <memory>

#include "engine/ads/MediationService.h"
#include "engine/audio/AudioService.h"
#include "engine/ads/MediationSettings.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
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

  // Nobody can answer an advertisement in a run without a window unless the run says how.
  std::string ads = o.ads;
  if (o.mode == RunMode::Headless && ads.find("auto=") == std::string::npos) ads += ads.empty() ? "auto=watch" : ",auto=watch";
  engine.Subsystem<engine::MediationService>().Configure(*engine::MediationSettings::Parse(ads, nullptr));

  engine.scenes().LoadSceneNow("S0");

  // Without a window: step at the fixed rate until the game quits, the frame limit is reached,
  // or (with no limit) the boot has reached the home scene or waits for the privacy answer,
  // which nobody can give in a run without input.
  engine::HeadlessDriver driver(engine, o.fps > 0 ? o.fps : 60, manual);
  int frames = 0;
  bool homeReached = false;
  while (!engine.quitRequested()) {
    driver.Step();
    ++frames;
    if (o.frames > 0) {
      if (frames >= o.frames) break;
    } else if (homeReached) {
      break;
    } else {
      homeReached = engine.scenes().activeSceneName() == "ReadyScene" ||
                    game::S0::stage == game::S0::Stage::ConsentPending;
    }
  }
  engine::Log::Info("stopped after " + std::to_string(frames) + " frames in scene " +
                    engine.scenes().activeSceneName());
  engine.NotifyQuit();
  // The models subscribe to engine objects' events: drop them while the engine still exists.
  game::DataContral::Reset();
  return 0;
}

}  // namespace app
