/*
 * Adds its events on top of the base button's behaviour: the base handles each step first, then
 * both events go out with opposite values.
 */
#include "game/ui/widgets/CustomButton.h"

namespace game {

void CustomButton::Awake() {
  Button::Awake();
  RaiseInteractable();
}

void CustomButton::DoStateTransition(engine::SelectionState state, bool instant) {
  Button::DoStateTransition(state, instant);
  // The events carry interactable() rather than the state, so returning to Normal from a highlight
  // repeats the same values; listeners must tolerate repeats.
  if (state == engine::SelectionState::Normal || state == engine::SelectionState::Disabled) RaiseInteractable();
}

void CustomButton::RaiseInteractable() {
  onInteractableOn.Invoke(interactable());
  onInteractableOff.Invoke(!interactable());
}

std::unique_ptr<engine::Component> CustomButton::Clone() const {
  auto copy = std::make_unique<CustomButton>();
  copy->CopySelectableFrom(*this);
  return copy;
}

}  // namespace game
