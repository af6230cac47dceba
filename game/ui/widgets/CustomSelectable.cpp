/*
 * Lets the base toggle handle creation and state changes first, then reports the results through
 * events.
 */
#include "game/ui/widgets/CustomSelectable.h"

namespace game {

void CustomSelectable::Awake() {
  Toggle::Awake();
  // No value has changed here; the event is raised by hand so that listeners receive the starting
  // value.
  onValueChanged.Invoke(isOn());
  RaiseInteractable();
}

void CustomSelectable::DoStateTransition(engine::SelectionState state, bool instant) {
  Toggle::DoStateTransition(state, instant);
  if (state == engine::SelectionState::Normal || state == engine::SelectionState::Disabled) RaiseInteractable();
}

void CustomSelectable::RaiseInteractable() {
  onInteractableOn.Invoke(interactable());
  onInteractableOff.Invoke(!interactable());
}

std::unique_ptr<engine::Component> CustomSelectable::Clone() const {
  // The toggle's settings go in through the constructor, the selectable's through
  // CopySelectableFrom.
  auto copy = std::make_unique<CustomSelectable>(def());
  copy->CopySelectableFrom(*this);
  return copy;
}

}  // namespace game
