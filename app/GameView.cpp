#include "app/GameView.h"

#include <vector>

#include "app/PointerTarget.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "game/scenes/S0.h"
#include "game/ui/core/BasePanel.h"
#include "game/ui/core/UIRoot.h"

namespace app {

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

bool HomeTakesInput() {
  game::BasePanel* panel = game::UIRoot::Inst ? game::UIRoot::Inst->GetPanel("MainPanel") : nullptr;
  if (!panel || !panel->gameObject().activeInHierarchy()) return false;
  engine::GameObject* start = panel->gameObject().Find("Root/Middle/Start");
  if (!start || !start->activeInHierarchy()) return false;
  std::string why;
  return ClickReaches(*start, engine::UISystem::Get().ScreenRect(start->transform()).Center(), &why);
}

bool BootDone(engine::Engine& engine) {
  if (game::S0::stage == game::S0::Stage::ConsentPending) return true;
  return engine.scenes().activeSceneName() != "S0" && game::UIRoot::Inst && !game::UIRoot::Inst->GetPanel("LoadPanel");
}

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

}  // namespace app
