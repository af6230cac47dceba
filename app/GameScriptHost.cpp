#include "app/GameScriptHost.h"

#include <memory>
#include <optional>
#include <string>

#include "app/GameView.h"
#include "app/ReplayFile.h"
#include "app/StateDump.h"
#include "engine/ads/MediationService.h"
#include "engine/app/WindowDriver.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "game/level/MainGameControl.h"
#include "game/screens/finish/ClipShare.h"
#include "game/ui/core/BasePanel.h"
#include "game/ui/core/UIRoot.h"

namespace app {
namespace {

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

}  // namespace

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

}  // namespace app
