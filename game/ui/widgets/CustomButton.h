#pragma once
// A button that tells listeners when it becomes usable or unusable, so that a layout can hang
// looks on it (a grey label, a lock icon) without code: at creation, and whenever it shows its
// normal or its disabled state, it raises onInteractableOn(interactable) and then
// onInteractableOff(!interactable). Highlighting, pressing and selecting raise nothing.
//
// Content ("type": "CustomButton"): the fields of "Button".

#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"

namespace game {

class CustomButton : public engine::Button {
 public:
  explicit CustomButton(engine::SelectableDef def = {}) : Button(std::move(def)) {}

  engine::UIEvent<bool> onInteractableOn;
  engine::UIEvent<bool> onInteractableOff;

  void Awake() override;

  std::unique_ptr<engine::Component> Clone() const override;

 protected:
  void DoStateTransition(engine::SelectionState state, bool instant) override;

 private:
  void RaiseInteractable();
};

}  // namespace game
