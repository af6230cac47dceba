#pragma once
// Passes a tap on the tutorial's spotlight layer through to the one element it is about. The
// layer covers the screen; when the player taps it, everything under the pointer is hit-tested
// and, when the target is among the hits (or holds the element hit), the click is delivered to
// the target and ClickCB runs once and is forgotten. A tap anywhere else does nothing.
//
// Content ("type": "EventPermeate"): no fields; it sits on the overlay's "ClickRoot".

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
}

namespace game {

class EventPermeate : public engine::Component, public engine::IPointerClickHandler, public engine::ISubmitHandler {
 public:
  engine::Ref<engine::GameObject> target;
  std::function<void()> ClickCB;

  void SetTarget(engine::GameObject* t, std::function<void()> action);

  void OnPointerClick(engine::PointerEventData& data) override;
  void OnSubmit() override;
};

}  // namespace game
