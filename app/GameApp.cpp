#include "app/GameApp.h"

#include <string.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BootMode.h"
#include "app/ClipRender.h"
#include "app/DesktopSettings.h"
#include "app/FrameProfile.h"
#include "app/GameView.h"
#include "app/PanelOnBoot.h"
#include "app/PlayMode.h"
#include "app/RecordMode.h"
#include "app/ReplayMode.h"
#include "app/RunEnd.h"
#include "app/RunMode.h"
#include "app/ScriptMode.h"
#include "app/SolutionMode.h"
#include "app/StateDump.h"
#include "app/StopSignals.h"
#include "engine/ads/MediationService.h"
#include "engine/ads/MediationSettings.h"
#include "engine/app/WindowDriver.h"
#include "engine/audio/AudioService.h"
#include "engine/core/BootProfile.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/RenderSystem.h"
#include "game/GameRegistry.h"
#include "game/GameState.h"
#include "game/ads/SDKManager.h"
#include "game/devtools/DevTools.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/RecordStore.h"
#include "game/scenes/S0.h"
#include "game/ui/core/UIRoot.h"

namespace app {
namespace {

using Modes = std::vector<std::unique_ptr<RunMode>>;

// The run's modes as the options choose them: the one that decides when the run ends, then a
// recording when asked for (RunMode.h).
Modes ChooseModes(const Options& o) {
  Modes modes;
  if (!o.replay.empty()) {
    modes.push_back(std::make_unique<ReplayMode>());
  } else if (!o.solution.empty()) {
    modes.push_back(std::make_unique<SolutionMode>());
  } else if (!o.script.empty()) {
    modes.push_back(std::make_unique<ScriptMode>());
  } else if (o.display == Display::Windowed || o.frames > 0) {
    modes.push_back(std::make_unique<PlayMode>());
  } else {
    modes.push_back(std::make_unique<BootMode>());
  }
  if (!o.record.empty()) modes.push_back(std::make_unique<RecordMode>());
  return modes;
}

// The modes let go of the engine before the window and the engine go, however the run ends.
class DetachOnExit {
 public:
  explicit DetachOnExit(Modes& modes) : modes_(modes) {}
  ~DetachOnExit() {
    for (auto mode = modes_.rbegin(); mode != modes_.rend(); ++mode) (*mode)->Detach();
  }
  DetachOnExit(const DetachOnExit&) = delete;
  DetachOnExit& operator=(const DetachOnExit&) = delete;

 private:
  Modes& modes_;
};

engine::RunMode PlatformMode(Display display) {
  switch (display) {
    case Display::Windowed: return engine::RunMode::Windowed;
    case Display::Offscreen: return engine::RunMode::Offscreen;
    case Display::Headless: return engine::RunMode::Headless;
  }
  return engine::RunMode::Headless;
}

// The game is drawn in its portrait shape in any window; the bars take the cupboards' brown.
engine::PlatformDef Window(const RunStart& start) {
  const Options& o = start.options;
  engine::PlatformDef platform{.mode = PlatformMode(o.display),
                               .title = kWindowTitle,
                               .iconFile = (std::filesystem::path(o.contentDir) / kWindowIcon).string(),
                               .canvasAspect = game::UIRoot::kReferenceResolution.x / game::UIRoot::kReferenceResolution.y,
                               .barColor = engine::Color::FromHex(0x4A3128)};
  if (o.width > 0) {
    platform.width = o.width;
    platform.height = o.height;
  }
  if (start.fixedCanvas) {
    platform.resizable = false;
    platform.f11TogglesFullscreen = false;
  }
  return platform;
}

// Nobody can answer an advertisement in a run without a window unless the run says how.
engine::MediationSettings AdSettings(const RunStart& start) {
  if (start.ads) return *start.ads;
  std::string ads = start.options.ads;
  if (start.options.display == Display::Headless && ads.find("auto=") == std::string::npos)
    ads += ads.empty() ? "auto=watch" : ",auto=watch";
  return *engine::MediationSettings::Parse(ads, nullptr);
}

// The boot scene, loaded at once; otherwise nothing would ever drive the boot, and a run without
// a window would wait forever. False (the reason on stderr) when it cannot be.
bool LoadBootScene(engine::Engine& engine) {
  const size_t contentErrors = engine.resources().errors().list().size();
  if (engine.scenes().LoadSceneNow("S0") && game::S0::Present()) return true;
  const auto& errors = engine.resources().errors().list();
  const std::string why = errors.size() > contentErrors ? errors[contentErrors].ToString()
                                                        : "Scenes/S0.json: the boot scene has no S0 component";
  std::cerr << "cannot start: " << why << "\n";
  return false;
}

// The simulated ad service, as the run says; its card is drawn over everything else of the frame.
void StartAdService(engine::Engine& engine, const engine::MediationSettings& settings) {
  auto& mediation = engine.Subsystem<engine::MediationService>();
  mediation.Configure(settings);
  auto& renderSystem = engine::RenderSystem::Get();
  if (renderSystem.renderer()) {
    mediation.SetRenderer(renderSystem.renderer());
    renderSystem.AddOverlayPass([&mediation](engine::Renderer& r) { mediation.DrawOverlay(r); }, 1000);
  } else {
    mediation.SetCanvasSize(renderSystem.screenSize());
  }
}

// After the last frame: every failure said (the first decides the code), the state dump, the
// quit save and the wait for the save writer. A stopped run says so, whatever else happened.
ExitCode EndRun(RunContext& run, Modes& modes, const PanelOnBoot& panel, const FrameProfile& profile) {
  const Options& o = run.options;
  if (const int signal = StopSignals::Received())
    engine::Log::Warning("stopped by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")");
  RunEnd end;
  if (game::S0::stage == game::S0::Stage::Failed) end.Fail(ExitCode::CannotStart, "cannot start: " + game::S0::failure.get());
  panel.Finish(end);
  if (!o.screenshot.empty() && !run.driver.Screenshot(o.screenshot))
    end.Fail(ExitCode::Failed, "--screenshot: " + o.screenshot + " could not be written (the log says why)");
  for (auto& mode : modes) mode->Finish(run, end);
  if (!o.dumpState.empty() && !WriteStateDump(o.dumpState, run.engine, run.record))
    end.Fail(ExitCode::Failed, "--dump-state: " + o.dumpState + " could not be written");
  profile.Write();
  run.driver.NotifyQuit();  // the quit save
  // Quitting waits for the save writer: what the player did is on disk, or the run says not.
  if (!game::DataContral::FlushSaves())
    end.Fail(ExitCode::NotSaved, "progress could not be saved in " +
                                     game::DataContral::Store().Store().Folder().string() + " (the log says why)");
  if (const int signal = StopSignals::Received()) end.Decide(StoppedBy(signal));
  return end.code();
}

}  // namespace

ExitCode RunGame(const Options& given) {
  // The clip helper is no game run: it plays a level tape in a level of its own.
  if (!given.renderClip.empty()) return RenderClip(given);
  // From the start: a stop asked for at any time ends the run cleanly at the next frame.
  const StopSignals stopSignals;
  // What the modes prepare (a recording to play, a scratch save folder) outlives the engine.
  Modes modes = ChooseModes(given);
  RunStart start{.options = given};
  for (auto& mode : modes)
    if (const std::optional<ExitCode> refused = mode->Prepare(start)) return *refused;
  const Options& o = start.options;

  RunRecorder record;  // for the state dump; from before the boot
  for (const std::string& warning : start.warnings) engine::Log::Warning(warning);

  // A run without a window has no one to listen: mix nothing, but keep every sound's timing.
  if (o.display == Display::Headless) engine::AudioService::SetDefaults({.mode = engine::AudioMode::Null, .clockOnly = true});
  engine::ManualClock* manual = nullptr;
  const std::optional<ClockStart> clockStart = start.clock ? start.clock : ManualClockStart(o, start.wholeSecondClock);
  engine::EngineDef def;
  def.clock = MakeClock(clockStart, manual);
  def.seed = start.seed  ? *start.seed
             : o.seed != 0 ? o.seed
                           : static_cast<uint64_t>(engine::SystemClock().RealSeconds() * 1e6);
  def.contentDir = o.contentDir;
  const uint64_t seed = def.seed;
  engine::Engine engine(std::move(def));
  game::RegisterGameComponents(engine.registry());
  game::SDKManager::Channels = &record.channels();
  game::ConfigureGame({.saveDir = o.saveDir, .firstPlayTutorial = start.firstPlayTutorial});
  if (o.testLevel > 0) game::DataContral::TestLv = o.testLevel;

  engine.Subsystem<engine::InputSystem>().input().SetFingerKeys(FingerKeys());
  auto driver = engine::WindowDriver::Create(engine, {.platform = Window(start), .fixedFps = o.fps, .clock = manual});
  if (!driver) {
    engine::Log::Error("the window could not be opened; try --offscreen or --headless");
    std::cerr << "the window could not be opened; try --offscreen or --headless\n";
    return ExitCode::Failed;
  }
  const DetachOnExit detach(modes);
  RunContext run{.options = o, .engine = engine, .driver = *driver, .record = record, .seed = seed,
                 .clock = clockStart, .ads = AdSettings(start)};
  for (auto& mode : modes)
    if (const std::optional<ExitCode> refused = mode->Attach(run)) return *refused;

  StartAdService(engine, run.ads);
  if (!LoadBootScene(engine)) return ExitCode::CannotStart;
  if (o.dev) game::DevTools::Install();
  PanelOnBoot panel;
  if (!panel.Prepare(o.openPanel)) return ExitCode::BadInput;
  run.panelPending = panel.pending();
  for (auto& mode : modes)
    if (const std::optional<ExitCode> refused = mode->Begin(run)) return *refused;

  // After every frame: the run's own watchers, then every mode (each sees every frame, whichever
  // ends the run).
  FrameProfile profile;
  const auto afterFrame = [&] {
    panel.AfterFrame(engine);
    run.panelPending = panel.pending();
    record.ObserveLevel();
    if (profile.enabled()) profile.FrameEnded(TopScreen());
    if (engine::BootProfile::Enabled() && !engine::BootProfile::Interactive() && HomeTakesInput())
      engine::BootProfile::MarkInteractive();
    bool stop = false;
    for (auto& mode : modes) stop = mode->AfterFrame(run) || stop;
    return stop || StopSignals::Received() != 0;
  };
  const int frames = driver->Run(o.frames, afterFrame);

  engine::Log::Info("stopped after " + std::to_string(frames) + " frames in scene " +
                    engine.scenes().activeSceneName());
  const ExitCode code = EndRun(run, modes, panel, profile);
  // The models subscribe to engine objects' events: drop them while the engine still exists.
  game::ResetGameState();
  return code;
}

}  // namespace app
