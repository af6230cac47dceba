#include "app/GameApp.h"

#include <stdlib.h>
#include <string.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ClipRender.h"
#include "app/ContentVersion.h"
#include "app/DesktopSettings.h"
#include "app/ExitCode.h"
#include "app/FrameProfile.h"
#include "app/PointerTarget.h"
#include "app/ReplayFile.h"
#include "app/ReplaySaves.h"
#include "app/ReplaySession.h"
#include "app/ReplayWriter.h"
#include "app/Script.h"
#include "app/SolutionRun.h"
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
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "game/GameRegistry.h"
#include "game/GameState.h"
#include "game/ads/SDKManager.h"
#include "game/devtools/DevTools.h"
#include "game/level/MainGameControl.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/RecordStore.h"
#include "game/scenes/S0.h"
#include "game/screens/finish/ClipShare.h"
#include "game/ui/core/BasePanel.h"
#include "game/ui/core/PanelComponents.h"
#include "game/ui/core/UIRoot.h"

namespace app {
namespace {

// Where a manual clock starts: local time and its offset from UTC, seconds.
struct ClockStart {
  engine::DateTime local;
  int64_t utcOffsetSeconds = 0;
};

// Fixed-rate runs (tests, recordings, screenshots) get a manual clock that moves one frame at a
// time, starting at --now or at the machine's local time (in whole seconds when recorded, so
// that the recording says exactly where it started); a replay's starts where the recording's did.
std::optional<ClockStart> ManualClockStart(const Options& o, const ReplayFile* replay) {
  if (replay) return ClockStart{replay->header.now, replay->header.utcOffsetSeconds};
  if (o.fps <= 0 && !o.now) return std::nullopt;
  if (o.now) return ClockStart{*o.now, 0};
  engine::SystemClock system;
  engine::DateTime start = system.LocalNow();
  if (!o.record.empty()) start = engine::DateTime(start.Ticks() - start.Ticks() % engine::DateTime::kTicksPerSecond);
  return ClockStart{start, system.UtcOffsetSeconds(start)};
}

std::unique_ptr<engine::Clock> MakeClock(const std::optional<ClockStart>& start, engine::ManualClock*& manual) {
  if (!start) return std::make_unique<engine::SystemClock>();
  auto clock = std::make_unique<engine::ManualClock>(start->local, start->utcOffsetSeconds);
  manual = clock.get();
  return clock;
}

// Everything a replay needs before the engine starts: the recording, checked against this
// build, its save folder laid out, and the platform the game reads its input from instead of
// the window. Returns the exit code when the replay cannot start; `warnings` are for the run's
// log.
std::optional<int> PrepareReplay(Options& o, std::optional<ReplayFile>& replay, ScratchFolder& scratch,
                                 std::unique_ptr<engine::Platform>& input, std::vector<std::string>& warnings) {
  std::string error;
  replay = ReplayFile::Load(o.replay, &error);
  if (!replay) {
    std::cerr << error << "\n";
    return Code(ExitCode::BadInput);
  }
  const std::optional<uint64_t> content = ContentVersion(o.contentDir, &error);
  if (!content) {
    std::cerr << error << "\n";
    return Code(ExitCode::BadInput);
  }
  if (const std::optional<std::string> mismatch = replay->Mismatch(o.replay, PANFLIP_VERSION, *content)) {
    if (!o.replayAnyway) {
      std::cerr << *mismatch << "\n";
      return Code(ExitCode::OtherBuild);
    }
    warnings.push_back(*mismatch + "; playing it anyway");
  }
  const ReplayHeader& h = replay->header;
  o.seed = h.seed;
  o.fps = h.fps;
  o.now = h.now;
  o.testLevel = h.testLevel;
  o.openPanel = h.openPanel;
  o.dev = h.dev;
  if (o.saveDir.empty()) {
    // Never the player's own save folder: the replayed session would overwrite their progress.
    if (!scratch.Create(&error)) {
      std::cerr << error << "\n";
      return Code(ExitCode::Failed);
    }
    o.saveDir = scratch.path().string();
  }
  if (!LayOutSaveFiles(o.saveDir, h.saves, &error)) {
    std::cerr << "--replay: " << error << "\n";
    return Code(ExitCode::BadInput);
  }
  // Nothing the player does in this run may reach the game: it reads a windowless platform of
  // the recorded canvas size, which only the recording feeds. Made before the run's own log
  // starts, so that its start-up line does not stand out against the recorded run's log.
  input = engine::Platform::Create({.mode = engine::RunMode::Headless, .width = h.width, .height = h.height});
  if (!input) return Code(ExitCode::Failed);
  if (!replay->end)
    warnings.push_back("replay: " + o.replay +
                       " has no end line (the recorded run did not finish); it is played up to frame " +
                       std::to_string(replay->LastFrame()));
  return std::nullopt;
}

// The recording's header, once the window (and so the canvas) exists.
ReplayHeader RecordingHeader(const Options& o, uint64_t seed, const ClockStart& clock, const engine::Platform& platform,
                             const engine::MediationSettings& ads, uint64_t content, std::vector<ReplaySave> saves) {
  ReplayHeader h;
  h.game = PANFLIP_VERSION;
  h.content = content;
  h.seed = seed;
  h.fps = o.fps;
  h.now = clock.local;
  h.utcOffsetSeconds = clock.utcOffsetSeconds;
  const engine::Vec2 canvas = platform.CanvasSize();
  h.width = static_cast<int>(canvas.x);
  h.height = static_cast<int>(canvas.y);
  h.density = platform.PixelDensity();
  h.ads = ads.ToString();
  h.testLevel = o.testLevel;
  h.openPanel = o.openPanel;
  h.dev = o.dev;
  h.saves = std::move(saves);
  return h;
}

engine::RunMode PlatformMode(RunMode mode) {
  switch (mode) {
    case RunMode::Windowed: return engine::RunMode::Windowed;
    case RunMode::Offscreen: return engine::RunMode::Offscreen;
    case RunMode::Headless: return engine::RunMode::Headless;
  }
  return engine::RunMode::Headless;
}

engine::InputEvent KeyEvent(bool down) {
  engine::InputEvent e;
  e.type = down ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp;
  e.key = engine::Key::Space;
  return e;
}

engine::InputEvent PointerEvent(bool down, engine::Vec2 at) {
  engine::InputEvent e;
  e.type = down ? engine::InputEventType::PointerDown : engine::InputEventType::PointerUp;
  e.pointerId = 0;
  e.position = at;
  e.canvasPosition = at;
  return e;
}

// Whether a press at `at` would reach `target` as a player's would: the topmost raycast target
// there must be the target or lie inside it, or bubble to the same click handler; a button must
// take presses. Otherwise `why` says what is in the way.
bool ClickReaches(engine::GameObject& target, engine::Vec2 at, std::string* why) {
  if (auto* selectable = target.GetComponent<engine::Selectable>(); selectable && !selectable->IsInteractable()) {
    *why = ObjectPath(target) + " is not interactable";
    return false;
  }
  std::vector<engine::RaycastResult> hits;
  engine::EventSystem::Get().RaycastAll(at, hits);
  if (hits.empty()) {
    *why = "nothing takes pointers at the centre of " + ObjectPath(target);
    return false;
  }
  engine::GameObject* top = hits.front().gameObject;
  for (const engine::GameObject* o = top; o; o = o->parent())
    if (o == &target) return true;
  using Click = engine::IPointerClickHandler;
  engine::GameObject* handler = engine::EventSystem::FindHandler<Click>(top);
  if (handler && handler == engine::EventSystem::FindHandler<Click>(&target)) return true;
  *why = ObjectPath(target) + " is covered by " + ObjectPath(*top);
  return false;
}

// Whether a player's press would reach the home screen's start entry now: the home screen is
// open and nothing (the loading screen, a popup) covers it. The boot profile's end.
bool HomeTakesInput() {
  game::BasePanel* panel = game::UIRoot::Inst ? game::UIRoot::Inst->GetPanel("MainPanel") : nullptr;
  if (!panel || !panel->gameObject().activeInHierarchy()) return false;
  engine::GameObject* start = panel->gameObject().Find("Root/Middle/Start");
  if (!start || !start->activeInHierarchy()) return false;
  std::string why;
  return ClickReaches(*start, engine::UISystem::Get().ScreenRect(start->transform()).Center(), &why);
}

// What the player looks at: the shown panel drawn on top (the highest canvas order; the later
// one in the stack among equals), else the scene.
std::string TopScreen() {
  std::string top;
  int topOrder = 0;
  if (game::UIRoot::Inst) {
    for (const auto& [name, shown] : game::UIRoot::Inst->OpenPanelNames()) {
      const game::BasePanel* panel = shown ? game::UIRoot::Inst->GetPanel(name) : nullptr;
      const engine::Canvas* canvas = panel ? panel->gameObject().GetComponent<engine::Canvas>() : nullptr;
      const int order = canvas ? canvas->sortingOrder() : 0;
      if (panel && (top.empty() || order >= topOrder)) top = name, topOrder = order;
    }
  }
  return top.empty() ? "scene:" + engine::Engine::Current().scenes().activeSceneName() : top;
}

// Whether the boot is through: the loading screen has gone from a scene after the boot scene,
// or the first start waits for the privacy answer.
bool BootDone(engine::Engine& engine) {
  if (game::S0::stage == game::S0::Stage::ConsentPending) return true;
  return engine.scenes().activeSceneName() != "S0" && game::UIRoot::Inst && !game::UIRoot::Inst->GetPanel("LoadPanel");
}

// The script's view of the running game. The finger is the Space key (it presses like the
// finger and never lands on a button); clicks are real pointer presses on the element's centre
// (or near a corner when its centre is covered), so they go through the same raycasts as a
// player's.
ScriptHost MakeScriptHost(engine::Engine& engine, engine::WindowDriver& driver, RunRecorder& record, int fps) {
  auto clickAt = std::make_shared<engine::Vec2>();
  ScriptHost host;
  host.frameSeconds = 1.0 / (fps > 0 ? fps : 60);
  host.finger = [](bool down) { engine::Input::Current().Inject(KeyEvent(down)); };
  host.key = [](const std::string& name, bool down) {
    engine::InputEvent e = KeyEvent(down);
    e.key = ReplayFile::KeyNamed(name).value_or(engine::Key::Unknown);
    engine::Input::Current().Inject(e);
  };
  host.click = [clickAt](const std::string& path, std::string* why) {
    const size_t slash = path.find('/');
    const std::string panelName = path.substr(0, slash), inner = path.substr(slash + 1);
    game::BasePanel* panel = game::UIRoot::Inst ? game::UIRoot::Inst->GetPanel(panelName) : nullptr;
    if (!panel || !panel->gameObject().activeInHierarchy()) {
      *why = "panel " + panelName + " is not open";
      return false;
    }
    engine::GameObject* target = panel->gameObject().Find(inner);
    if (!target || !target->activeInHierarchy()) {
      *why = "no active element " + inner + " in " + panelName;
      return false;
    }
    // The centre; when that is covered (a popup's dimmed backdrop under its dialog), a point
    // just inside one of the element's corners, as a player would tap beside the dialog.
    const engine::Rect r = engine::UISystem::Get().ScreenRect(target->transform());
    const float inset = 0.04f;
    const engine::Vec2 points[] = {r.Center(),
                                   {r.x + r.width * inset, r.y + r.height * inset},
                                   {r.x + r.width * (1 - inset), r.y + r.height * inset},
                                   {r.x + r.width * inset, r.y + r.height * (1 - inset)},
                                   {r.x + r.width * (1 - inset), r.y + r.height * (1 - inset)}};
    std::string centreWhy;
    for (const engine::Vec2& at : points) {
      std::string pointWhy;
      if (!ClickReaches(*target, at, &pointWhy)) {
        if (centreWhy.empty()) centreWhy = pointWhy;
        continue;
      }
      *clickAt = at;
      engine::Input::Current().Inject(PointerEvent(true, *clickAt));
      return true;
    }
    *why = centreWhy;
    return false;
  };
  host.clickUp = [clickAt] { engine::Input::Current().Inject(PointerEvent(false, *clickAt)); };
  host.panelOpen = [](const std::string& name) {
    game::BasePanel* panel = game::UIRoot::Inst ? game::UIRoot::Inst->GetPanel(name) : nullptr;
    return panel && panel->gameObject().activeInHierarchy();
  };
  host.clipBusy = [] {
    const game::ClipShare* clip = game::UIRoot::Inst ? game::UIRoot::Inst->gameObject().GetComponent<game::ClipShare>() : nullptr;
    return clip && clip->Busy();
  };
  host.queueAd = [&engine](const std::string& outcome) {
    auto* ads = engine.FindSubsystem<engine::MediationService>();
    if (!ads) return false;
    ads->QueueOutcome(outcome == "watch" ? engine::AdOutcome::Watch
                      : outcome == "close" ? engine::AdOutcome::Close
                                           : engine::AdOutcome::Fail);
    return true;
  };
  host.screenshot = [&driver](const std::string& file) { return driver.Screenshot(file); };
  host.levelValue = [](const std::string& event) -> std::optional<int> {
    const game::MainGameControl* control = game::MainGameControl::Inst;
    if (!control) return std::nullopt;
    if (event == "started") return control->IsStartGame ? 1 : 0;
    if (event == "won") return control->IsFinished() ? 1 : 0;
    if (event == "released") return control->UseBaconNum;
    if (event == "lost") return control->LostMeatNum;
    return std::nullopt;
  };
  host.dump = [&engine, &record](const std::string& file) { return WriteStateDump(file, engine, record); };
  return host;
}

}  // namespace

int RunGame(const Options& given) {
  // The clip helper has nothing to save when its game stops it, so no stop signals of its own.
  if (!given.renderClip.empty()) return RenderClip(given);
  // From the start: a stop asked for at any time ends the run cleanly at the next frame.
  const StopSignals stopSignals;
  Options o = given;
  // A replay takes its start from the recording. What it prepares outlives the engine.
  std::optional<ReplayFile> replay;
  ScratchFolder replaySaves;
  std::unique_ptr<engine::Platform> replayInput;
  std::vector<std::string> replayWarnings;
  if (!o.replay.empty())
    if (const std::optional<int> refused = PrepareReplay(o, replay, replaySaves, replayInput, replayWarnings))
      return *refused;
  // So does a solution run, from its plan.
  std::optional<sim::LevelPlan> solutionPlan;
  ScratchFolder solutionSaves;
  if (!o.solution.empty())
    if (const std::optional<int> refused = PrepareSolution(o, solutionPlan, solutionSaves)) return *refused;
  const bool recording = !o.record.empty();

  RunRecorder record;  // for the state dump; from before the boot
  for (const std::string& warning : replayWarnings) engine::Log::Warning(warning);
  // A recording carries the content version and the save folder as the boot will find them.
  uint64_t contentVersion = 0;
  std::vector<ReplaySave> startSaves;
  if (recording) {
    std::string error;
    const std::optional<uint64_t> content = ContentVersion(o.contentDir, &error);
    const std::filesystem::path saveFolder =
        o.saveDir.empty() ? game::DataContral::DefaultSaveFolder() : std::filesystem::path(o.saveDir);
    if (!content || !ReadSaveFiles(saveFolder, startSaves, &error)) {
      std::cerr << "--record: " << error << "\n";
      return Code(ExitCode::BadInput);
    }
    contentVersion = *content;
  }

  // A run without a window has no one to listen: mix nothing, but keep every sound's timing.
  if (o.mode == RunMode::Headless) engine::AudioService::SetDefaults({.mode = engine::AudioMode::Null, .clockOnly = true});
  engine::ManualClock* manual = nullptr;
  const std::optional<ClockStart> clockStart = ManualClockStart(o, replay ? &*replay : nullptr);
  engine::EngineDef def;
  def.clock = MakeClock(clockStart, manual);
  def.seed = replay || o.seed != 0 ? o.seed : static_cast<uint64_t>(engine::SystemClock().RealSeconds() * 1e6);
  def.contentDir = o.contentDir;
  const uint64_t seed = def.seed;
  engine::Engine engine(std::move(def));
  game::RegisterGameComponents(engine.registry());
  game::SDKManager::Channels = &record.channels();
  game::ConfigureGame({.saveDir = o.saveDir, .firstPlayTutorial = !replay && !recording && o.solution.empty()});
  if (o.testLevel > 0) game::DataContral::TestLv = o.testLevel;

  engine.Subsystem<engine::InputSystem>().input().SetFingerKeys(FingerKeys());
  // The game is drawn in its portrait shape in any window; the bars take the cupboards' brown.
  engine::PlatformDef platform{.mode = PlatformMode(o.mode),
                               .title = kWindowTitle,
                               .iconFile = (std::filesystem::path(o.contentDir) / kWindowIcon).string(),
                               .canvasAspect = game::UIRoot::kReferenceResolution.x / game::UIRoot::kReferenceResolution.y,
                               .barColor = engine::Color::FromHex(0x4A3128)};
  if (o.width > 0) {
    platform.width = o.width;
    platform.height = o.height;
  }
  if (recording || replay) {
    // The canvas keeps its size: the recorded positions are canvas pixels.
    platform.resizable = false;
    platform.f11TogglesFullscreen = false;
  }
  if (replay) {
    const ReplayHeader& h = replay->header;
    const float density = o.mode == RunMode::Windowed ? h.density : 1.0f;
    platform.width = std::max(1, static_cast<int>(std::lround(h.width / density)));
    platform.height = std::max(1, static_cast<int>(std::lround(h.height / density)));
  }
  auto driver = engine::WindowDriver::Create(engine, {.platform = platform, .fixedFps = o.fps, .clock = manual});
  if (!driver) {
    engine::Log::Error("the window could not be opened; try --offscreen or --headless");
    std::cerr << "the window could not be opened; try --offscreen or --headless\n";
    return Code(ExitCode::Failed);
  }

  // Nobody can answer an advertisement in a run without a window unless the run says how.
  std::string ads = o.ads;
  if (o.mode == RunMode::Headless && ads.find("auto=") == std::string::npos) ads += ads.empty() ? "auto=watch" : ",auto=watch";
  const engine::MediationSettings adSettings =
      replay ? ReplaySession::AdSettings(*replay) : *engine::MediationSettings::Parse(ads, nullptr);

  // The session goes into the frame loop before the ad service, which takes the input of frames
  // its card is on screen.
  ReplayWriter writer;
  std::unique_ptr<ReplaySession> session;
  if (recording) {
    std::string error;
    ReplayHeader header =
        RecordingHeader(o, seed, *clockStart, driver->platform(), adSettings, contentVersion, std::move(startSaves));
    if (const auto tooLarge = ReplayFile::CanvasTooLarge(header.width, header.height)) {
      std::cerr << "--record: a canvas of " << *tooLarge << "\n";
      return Code(ExitCode::BadInput);
    }
    if (!writer.Open(o.record, header, &error)) {
      std::cerr << error << "\n";
      return Code(ExitCode::BadInput);
    }
    session = std::make_unique<ReplaySession>(engine, o.fps, writer);
    engine::Log::Info("recording the session into " + o.record);
  } else if (replay) {
    engine.Subsystem<engine::InputSystem>().SetPlatform(replayInput.get());
    const engine::Vec2 canvas = driver->platform().CanvasSize();
    if (canvas != engine::Vec2{float(replay->header.width), float(replay->header.height)})
      engine::Log::Warning("replay: the window's canvas is " + std::to_string(int(canvas.x)) + "x" +
                           std::to_string(int(canvas.y)) + " pixels, the recording's " +
                           std::to_string(replay->header.width) + "x" + std::to_string(replay->header.height) +
                           ": presses may not land where they did (--offscreen or --headless replay it exactly)");
    session = std::make_unique<ReplaySession>(engine, *replay, &driver->platform());
    engine::Log::Info("replaying " + o.replay + ": " + std::to_string(replay->LastFrame()) + " frames at " +
                      std::to_string(o.fps) + " fps");
  }

  // The ad card is drawn over everything else of the frame.
  auto& mediation = engine.Subsystem<engine::MediationService>();
  mediation.Configure(adSettings);
  if (session) session->Watch(mediation);
  auto& renderSystem = engine::RenderSystem::Get();
  if (renderSystem.renderer()) {
    mediation.SetRenderer(renderSystem.renderer());
    renderSystem.AddOverlayPass([&mediation](engine::Renderer& r) { mediation.DrawOverlay(r); }, 1000);
  } else {
    mediation.SetCanvasSize(renderSystem.screenSize());
  }

  const size_t contentErrors = engine.resources().errors().list().size();
  if (!engine.scenes().LoadSceneNow("S0") || !game::S0::Present()) {
    // Nothing would ever drive the boot: a run without a window would wait forever.
    const auto& errors = engine.resources().errors().list();
    const std::string why = errors.size() > contentErrors ? errors[contentErrors].ToString()
                                                          : "Scenes/S0.json: the boot scene has no S0 component";
    std::cerr << "cannot start: " << why << "\n";
    return Code(ExitCode::CannotStart);
  }
  if (o.dev) game::DevTools::Install();
  // --open-panel: the panel opens once the boot is through (see BootDone), so that it is not
  // left under the loading screen or the home screen, and a panel that freezes the game (the
  // slot machine) cannot hold the boot up.
  std::optional<game::PanelKind> pendingPanel;
  if (!o.openPanel.empty()) {
    pendingPanel = game::FindPanelKind(o.openPanel);
    if (!pendingPanel || !game::UIRoot::Inst) {
      std::cerr << "--open-panel: no panel named \"" << o.openPanel << "\"\n";
      return Code(ExitCode::BadInput);
    }
  }
  bool openPanelFailed = false;

  // Windowed runs go on until the player closes the window. Runs without a window stop after
  // --frames, or (without it) once the boot has reached the home scene or waits for the privacy
  // answer, which nobody can give.
  std::optional<ScriptRunner> script;
  if (!o.script.empty()) {
    std::string error;
    auto parsed = Script::Load(o.script, &error);
    if (!parsed) {
      std::cerr << error << "\n";
      return Code(ExitCode::BadInput);
    }
    script.emplace(std::move(*parsed), MakeScriptHost(engine, *driver, record, o.fps));
  }

  std::optional<SolutionRunner> solution;
  if (solutionPlan) {
    // Where the game is drawn the finish screen stays up a moment, for whoever watches (and for
    // an offscreen screenshot, which would otherwise catch the panel's first faded frame).
    solution.emplace(*solutionPlan, MakeScriptHost(engine, *driver, record, o.fps),
                     o.mode == RunMode::Headless ? 0.0 : 4.0);
    engine::Log::Info("playing the solution " + o.solution + " on map " + std::to_string(solutionPlan->mapId));
  }

  // After every frame: the recorder looks at the level, the session records or checks the
  // frame, then the run's own end condition.
  FrameProfile profile;
  auto after = [&record, &session, &profile, &pendingPanel, &openPanelFailed, &engine](const std::function<bool()>& stop) {
    return [&record, &session, &profile, &pendingPanel, &openPanelFailed, &engine, stop] {
      if (pendingPanel && BootDone(engine)) {
        openPanelFailed = !game::UIRoot::Inst || !game::UIRoot::Inst->AddPanel(*pendingPanel);
        pendingPanel.reset();
      }
      record.ObserveLevel();
      if (profile.enabled()) profile.FrameEnded(TopScreen());
      if (engine::BootProfile::Enabled() && !engine::BootProfile::Interactive() && HomeTakesInput())
        engine::BootProfile::MarkInteractive();
      const bool sessionStops = session && session->AfterFrame();
      const bool stops = stop && stop();
      return sessionStops || stops || StopSignals::Received() != 0;
    };
  };
  if (session) session->Begin();
  int frames = 0;
  if (script) {
    // The script decides when the run ends (or --frames, whichever comes first).
    frames = driver->Run(o.frames, after([&] { return !script->Step(); }));
  } else if (solution) {
    frames = driver->Run(o.frames, after([&] { return !solution->Step(); }));
  } else if (replay || o.mode == RunMode::Windowed || o.frames > 0) {
    // A replay ends with the recording (its session says when).
    frames = driver->Run(o.frames, after({}));
  } else {
    bool homeReached = false;
    frames = driver->Run(0, after([&] {
      if (homeReached && !pendingPanel) return true;
      homeReached = engine.scenes().activeSceneName() == "ReadyScene" ||
                    game::S0::stage == game::S0::Stage::ConsentPending;
      return false;
    }));
  }
  engine::Log::Info("stopped after " + std::to_string(frames) + " frames in scene " +
                    engine.scenes().activeSceneName());
  if (const int signal = StopSignals::Received())
    engine::Log::Warning("stopped by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")");
  int exitCode = Code(ExitCode::Ok);
  // The first failure decides the code; every one is said on stderr.
  const auto failed = [&exitCode](ExitCode code, const std::string& message) {
    std::cerr << message << "\n";
    engine::Log::Error(message);
    if (exitCode == Code(ExitCode::Ok)) exitCode = Code(code);
  };
  if (game::S0::stage == game::S0::Stage::Failed) failed(ExitCode::CannotStart, "cannot start: " + game::S0::failure.get());
  if (openPanelFailed || pendingPanel)
    failed(ExitCode::BadInput, "--open-panel: " + o.openPanel +
                                   (pendingPanel ? " was not opened: the run ended before the boot was through (more --frames)"
                                                 : " could not be opened (see the log)"));
  if (!o.screenshot.empty() && !driver->Screenshot(o.screenshot))
    failed(ExitCode::Failed, "--screenshot: " + o.screenshot + " could not be written (the log says why)");
  if (script && script->failed()) failed(ExitCode::ScriptFailed, script->error());
  if (solution) {
    if (solution->failed()) {
      failed(ExitCode::Diverged, solution->failure());
    } else if (solution->won()) {
      engine::Log::Info("the solution " + o.solution + ": " + solution->Summary());
    } else {
      engine::Log::Info("the solution run of " + o.solution + " ended before the level was won");
    }
  }
  if (recording && !session->Finish())
    failed(ExitCode::Failed, "--record: " + o.record + " could not be written completely");
  if (replay) {
    const std::string played =
        std::to_string(session->frame()) + " of " + std::to_string(replay->LastFrame()) + " frames";
    if (session->diverged()) {
      engine::Log::Error(session->divergence());
      exitCode = Code(ExitCode::Diverged);
    } else if (session->endedByPlayer()) {
      engine::Log::Info("replay ended by the player after " + played);
    } else if (StopSignals::Received()) {
      engine::Log::Info("replay stopped by a signal after " + played);
    } else {
      engine::Log::Info("replay of " + o.replay + " matched the recording: " + played + ", " +
                        std::to_string(session->hashesChecked()) + " physics checks");
    }
  }
  if (!o.dumpState.empty() && !WriteStateDump(o.dumpState, engine, record))
    failed(ExitCode::Failed, "--dump-state: " + o.dumpState + " could not be written");
  profile.Write();
  driver->NotifyQuit();  // the quit save
  // Quitting waits for the save writer: what the player did is on disk, or the run says not.
  if (!game::DataContral::FlushSaves())
    failed(ExitCode::NotSaved, "progress could not be saved in " + game::DataContral::Store().Store().Folder().string() +
                                   " (the log says why)");
  // A stopped run says so, whatever else happened.
  if (const int signal = StopSignals::Received()) exitCode = Code(ExitCode::SignalBase) + signal;
  // The models subscribe to engine objects' events: drop them while the engine still exists.
  game::ResetGameState();
  session.reset();
  driver.reset();
  return exitCode;
}

}  // namespace app
