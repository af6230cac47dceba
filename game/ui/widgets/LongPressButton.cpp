/*
 * Runs a two-stage timer in Update while the button is held: first the initial delay, then the
 * repeat interval, each repeat invoking onClick directly. Any frame without a press resets both
 * stages.
 */
#include "game/ui/widgets/LongPressButton.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

void LongPressButton::Awake() {
  Button::Awake();
  Obj = &gameObject();
}

void LongPressButton::Update() {
  Button::Update();
  const float dt = engine::Time::deltaTime();
  if (!IsPressed()) {
    LongPressTimeValue = 0;
    TrigerEvtTime = kFirstInterval;
    TrigerEvtTimeValue = 0;
    return;
  }
  if (LongPressTimeValue <= LongPressTime) {
    LongPressTimeValue += dt;
    return;
  }
  if (TrigerEvtTimeValue <= TrigerEvtTime) {
    TrigerEvtTimeValue += dt;
    return;
  }
  TrigerEvtTimeValue = 0;
  // A held button that is not interactable neither clicks nor speeds up, but its interval timer
  // still restarts.
  if (IsInteractable()) {
    onClick.Invoke();
    TrigerEvtTime = std::max(TrigerEvtTime - kIntervalStep, kShortestInterval);
  }
  // The frame that ends one interval already counts towards the next.
  TrigerEvtTimeValue += dt;
}

void LongPressButton::OnPointerClick(engine::PointerEventData& data) {
  if (!IsInteractable()) OnUnableClickEvt.Invoke();
  Button::OnPointerClick(data);
}

std::unique_ptr<engine::Component> LongPressButton::Clone() const {
  auto copy = std::make_unique<LongPressButton>();
  copy->CopySelectableFrom(*this);
  copy->LongPressTime = LongPressTime;
  return copy;
}

}  // namespace game
