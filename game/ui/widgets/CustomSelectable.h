#pragma once
// A toggle that tells listeners when it becomes usable or unusable: at creation it raises its
// value-changed event with its current on/off value (so bound looks start right), then
// onInteractableOn(interactable) and onInteractableOff(!interactable); afterwards the two are
// raised again whenever it shows its normal or its disabled state.
//
// Content ("type": "CustomSelectable"): the fields of "Toggle".

#include <memory>

#include "engine/ui/Toggle.h"
#include "engine/ui/UIEvent.h"

namespace game {

class CustomSelectable : public engine::Toggle {
 public:
  explicit CustomSelectable(engine::ToggleDef def = {}, engine::SelectableDef selectable = {})
      : Toggle(std::move(def), std::move(selectable)) {}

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
