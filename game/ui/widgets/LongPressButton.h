#pragma once
// A button that repeats its click while held: after LongPressTime seconds of holding it clicks
// again every TrigerEvtTime seconds, the interval shrinking by 0.02 s per repeat down to 0.03 s
// (0.15, 0.13, 0.11, ... 0.03, 0.03, ...) until the button is let go, which restores 0.15 s.
// Letting go also gives the button's normal click, as for any button. A click while the button
// is not interactable raises OnUnableClickEvt (an "unavailable" hint) before the normal click
// handling, which then does nothing.
//
// Content ("type": "LongPressButton"): the fields of "Button", and "LongPressTime" (seconds).

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"

namespace game {

class LongPressButton : public engine::Button {
 public:
  // Repeat intervals, seconds.
  static constexpr float kFirstInterval = 0.15f;
  static constexpr float kIntervalStep = 0.02f;
  static constexpr float kShortestInterval = 0.03f;

  explicit LongPressButton(engine::SelectableDef def = {}) : Button(std::move(def)) {}

  engine::Ref<engine::GameObject> Obj;
  // Seconds the button must be held before the repeats start.
  float LongPressTime = 2.0f;
  // Seconds held so far (counting stops once LongPressTime is passed).
  float LongPressTimeValue = 0;
  // The current interval between repeats, seconds.
  float TrigerEvtTime = kFirstInterval;
  // Seconds since the last repeat.
  float TrigerEvtTimeValue = 0;
  engine::UIEvent<> OnUnableClickEvt;

  void Awake() override;
  void Update() override;
  void OnPointerClick(engine::PointerEventData& data) override;

  std::unique_ptr<engine::Component> Clone() const override;
};

}  // namespace game
