/*
 * Funnels pointer clicks and submits into one guarded press that raises onClick.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnSubmit() { Press(); }

std::unique_ptr<Component> Button::Clone() const {
  auto copy = std::make_unique<Button>();
  // onClick is not copied here, so a copy needs its own listeners.
  copy->CopySelectableFrom(*this);
  return copy;
}

}  // namespace engine
