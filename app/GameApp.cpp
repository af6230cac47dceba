#include "app/GameApp.h"

#include <iostream>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "app/StateDump.h"
#include "engine/ads/MediationService.h"
#include "engine/ads/MediationSettings.h"
#include "engine/app/WindowDriver.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/input/Input.h"
#include "engine/scene/RenderSystem.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameRegistry.h"
#include "game/core/S0.h"
#include "game/level/MainGameControl.h"
#include "game/persistence/DataContral.h"
#include "game/ui/core/BasePanel.h"
#include "game/ui/core/PanelComponents.h"
#include "game/ui/core/UIRoot.h"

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

// "Panel/Root/Close": where an object sits, for messages.
std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::GameObject* p = object.parent(); p; p = p->parent()) {
    if (p->parent() == nullptr) break;  // the UI root's own name says nothing
    path = p->name() + "/" + path;
  }
  return path;
}

// Whether a press at `at` would reach `target` as a player's would: the topmost raycast target
// there must be the target or lie inside it, or bubble to the same click handler; a button must
// take presses. Otherwise `why` says what is in the way.
bool ClickReaches(engine::GameObject& target, engine::Vec2 at, std::string* why) {
  if (auto* selectable = target.GetComponent<engine::Selectable>(); selectable && !selectable->IsInteractable()) {
    *why = PathOf(target) + " is not interactable";
    return false;
  }
  std::vector<engine::RaycastResult> hits;
  engine::EventSystem::Get().RaycastAll(at, hits);
  if (hits.empty()) {
    *why = "nothing takes pointers at the centre of " + PathOf(target);
    return false;
  }
  engine::GameObject* top = hits.front().gameObject;
  for (const engine::GameObject* o = top; o; o = o->parent())
    if (o == &target) return true;
  using Click = engine::IPointerClickHandler;
  engine::GameObject* handler = engine::EventSystem::FindHandler<Click>(top);
  if (handler && handler == engine::EventSystem::FindHandler<Click>(&target)) return true;
  *why = PathOf(target) + " is covered by " + PathOf(*top);
  return false;
}

// The script's view of the running game. The finger is the Space key (it presses like the
// finger and never lands on a button); clicks are real pointer presses on the element's centre,
// so they go through the same raycasts as a player's.
ScriptHost MakeScriptHost(engine::Engine& engine, engine::WindowDriver& driver, RunRecorder& record, int fps) {
  auto clickAt = std::make_shared<engine::Vec2>();
  ScriptHost host;
  host.frameSeconds = 1.0 / (fps > 0 ? fps : 60);
  host.finger = [](bool down) { engine::Input::Current().Inject(KeyEvent(down)); };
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
    const engine::Rect r = engine::UISystem::Get().ScreenRect(target->transform());
    if (!ClickReaches(*target, r.Center(), why)) return false;
    *clickAt = r.Center();
    engine::Input::Current().Inject(PointerEvent(true, *clickAt));
    return true;
  };
  host.clickUp = [clickAt] { engine::Input::Current().Inject(PointerEvent(false, *clickAt)); };
  host.panelOpen = [](const std::string& name) {
    game::BasePanel* panel = game::UIRoot::Inst ? game::UIRoot::Inst->GetPanel(name) : nullptr;
    return panel && panel->gameObject().activeInHierarchy();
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

int RunGame(const Options& o) {
  RunRecorder record;  // for the state dump; from before the boot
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
  if (o.testLevel > 0) game::DataContral::TestLv = o.testLevel;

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
  if (!o.openPanel.empty()) {
    const auto kind = game::FindPanelKind(o.openPanel);
    if (!kind || !game::UIRoot::Inst || !game::UIRoot::Inst->AddPanel(*kind)) {
      std::cerr << "--open-panel: no panel named \"" << o.openPanel << "\"\n";
      return 2;
    }
  }

  // Windowed runs go on until the player closes the window. Runs without a window stop after
  // --frames, or (without it) once the boot has reached the home scene or waits for the privacy
  // answer, which nobody can give.
  std::optional<ScriptRunner> script;
  if (!o.script.empty()) {
    std::string error;
    auto parsed = Script::Load(o.script, &error);
    if (!parsed) {
      std::cerr << error << "\n";
      return 2;
    }
    script.emplace(std::move(*parsed), MakeScriptHost(engine, *driver, record, o.fps));
  }

  // After every frame: the recorder looks at the level, then the run's own end condition.
  auto after = [&record](const std::function<bool()>& stop) {
    return [&record, stop] {
      record.ObserveLevel();
      return stop && stop();
    };
  };
  int frames = 0;
  if (script) {
    // The script decides when the run ends (or --frames, whichever comes first).
    frames = driver->Run(o.frames, after([&] { return !script->Step(); }));
  } else if (o.mode == RunMode::Windowed || o.frames > 0) {
    frames = driver->Run(o.frames, after({}));
  } else {
    bool homeReached = false;
    frames = driver->Run(0, after([&] {
      if (homeReached) return true;
      homeReached = engine.scenes().activeSceneName() == "ReadyScene" ||
                    game::S0::stage == game::S0::Stage::ConsentPending;
      return false;
    }));
  }
  if (!o.screenshot.empty() && !driver->Screenshot(o.screenshot)) {
    engine::Log::Error("the screenshot could not be written to " + o.screenshot);
  }
  engine::Log::Info("stopped after " + std::to_string(frames) + " frames in scene " +
                    engine.scenes().activeSceneName());
  int exitCode = 0;
  if (script && script->failed()) {
    std::cerr << script->error() << "\n";
    engine::Log::Error(script->error());
    exitCode = 3;
  }
  if (!o.dumpState.empty() && !WriteStateDump(o.dumpState, engine, record)) {
    engine::Log::Error("the state dump could not be written to " + o.dumpState);
    exitCode = exitCode ? exitCode : 4;
  }
  driver->NotifyQuit();
  // The models subscribe to engine objects' events: drop them while the engine still exists.
  game::DataContral::Reset();
  driver.reset();
  return exitCode;
}

}  // namespace app
