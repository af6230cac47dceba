#include "game/ui/core/BasePanel.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/persistence/DataContral.h"
#include "game/ui/core/UIRoot.h"

namespace game {

engine::Canvas* BasePanel::canvas() const { return gameObject().GetComponent<engine::Canvas>(); }

void BasePanel::SetCurrentSortLayer(int layer) {
  currentSortLayer = layer;
  if (engine::Canvas* c = canvas()) c->SetSortingOrder(layer);
}

void BasePanel::Start() {
  if (engine::Canvas* c = canvas()) c->SetOverrideSorting(true);
}

void BasePanel::Init() {
  if (!UIRoot::Inst) return;
  if (BasePanel* tutorial = UIRoot::Inst->GetPanel(UIRoot::kTutorialPanelName)) {
    engine::GameObject& overlay = tutorial->gameObject();
    // With four children the overlay goes to index 3, the last, which draws on top among equal
    // orders.
    if (engine::GameObject* parent = overlay.parent()) overlay.SetSiblingIndex(parent->childCount() - 1);
  }
}

void BasePanel::Close() {
  OnClose();
  bindings_.UnbindAll();
  DataContral::SaveData();
}

void BasePanel::Bind(engine::Button* button, std::function<void()> handler) {
  bindings_.Bind(button, std::move(handler));
}

void BasePanel::Destroy() {
  Close();
  engine::GameObject::Destroy(&gameObject());
}

void BasePanel::Hide() { gameObject().SetActive(false); }

void BasePanel::Show() { gameObject().SetActive(true); }

engine::Button* BasePanel::UsableButton(std::string_view path) const {
  engine::GameObject* object = gameObject().Find(path);
  if (!object || !object->activeInHierarchy()) return nullptr;
  engine::Button* button = object->GetComponent<engine::Button>();
  return button && button->isActiveAndEnabled() && button->IsInteractable() ? button : nullptr;
}

engine::Button* BasePanel::BackControl() {
  for (std::string_view path : {"Root/Close", "Root/Back", "Close", "Back"})
    if (engine::Button* button = UsableButton(path)) return button;
  return nullptr;
}

}  // namespace game
