/*
 * Names in text what a pointer at a canvas position would land on. The ad card is asked first and
 * hides the UI beneath it; otherwise a UI raycast picks an object, which is resolved to its
 * handler and written as a path.
 */
#include "app/PointerTarget.h"

#include "engine/ads/MediationService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "game/ui/core/BasePanel.h"

namespace app {
namespace {

// The result is appended to "AdCard", so a spot on the card without a control gives just "AdCard".
const char* ControlName(engine::AdCardControl control) {
  switch (control) {
    case engine::AdCardControl::None:
      return "";
    case engine::AdCardControl::Close:
      return "/Close";
    case engine::AdCardControl::CallToAction:
      return "/CallToAction";
    case engine::AdCardControl::KeepWatching:
      return "/KeepWatching";
    case engine::AdCardControl::ConfirmClose:
      return "/ConfirmClose";
  }
  return "";
}

}  // namespace

// Climbs until it has named the enclosing panel, as in "MainPanel/Root/Start". Outside a panel it
// stops below the topmost ancestor, whose name is left out; an object without a parent gives its
// own name.
std::string ObjectPath(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::GameObject* o = &object; o->parent(); o = o->parent()) {
    if (o->GetComponent<game::BasePanel>()) break;
    const engine::GameObject* p = o->parent();
    if (p->parent() == nullptr) break;
    path = p->name() + "/" + path;
  }
  return path;
}

std::string PointerTarget(engine::Engine& engine, engine::Vec2 canvas) {
  // Only what exists is asked: looking must not create subsystems the run would not have.
  if (const auto* ads = engine.FindSubsystem<engine::MediationService>(); ads && ads->card())
    return std::string("AdCard") + ControlName(ads->card()->ControlAt(ads->canvasSize(), canvas));
  auto* ui = engine.FindSubsystem<engine::UISystem>();
  if (!ui) return {};
  ui->UpdateLayout();
  const engine::RaycastResult hit = ui->Raycast(canvas);
  if (!hit.gameObject) return {};
  using engine::EventSystem;
  // The raycast may hit a mere part, such as a label in a button, so the object handling the press
  // is named instead. Without a press or click handler, the hit object itself is named.
  engine::GameObject* target = EventSystem::FindHandler<engine::IPointerDownHandler>(hit.gameObject);
  if (!target) target = EventSystem::FindHandler<engine::IPointerClickHandler>(hit.gameObject);
  return ObjectPath(target ? *target : *hit.gameObject);
}

}  // namespace app
