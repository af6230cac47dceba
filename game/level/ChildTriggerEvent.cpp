/*
 * Hands each trigger entry or exit to the matching list of listeners, passing on the other
 * collider.
 */
#include "game/level/ChildTriggerEvent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace game {

void ChildTriggerEvent::SetState(bool state) {
  // Only colliders on this object are switched, whatever their shape.
  for (const auto& component : gameObject().components())
    if (auto* collider = dynamic_cast<engine::Collider2D*>(component.get())) collider->SetEnabled(state);
}

void ChildTriggerEvent::CleanEvent() {
  OnTriggerEnter2DEvent.clear();
  OnTriggerExit2DEvent.clear();
}

void ChildTriggerEvent::Invoke(const std::vector<Listener>& listeners, engine::Collider2D& other) {
  // Iterating a copy keeps the loop valid when a listener calls CleanEvent or adds another
  // listener, either of which would change the vector being walked.
  const std::vector<Listener> snapshot = listeners;
  for (const Listener& listener : snapshot)
    if (listener) listener(other);
}

void ChildTriggerEvent::OnTriggerEnter2D(engine::Collider2D& other) { Invoke(OnTriggerEnter2DEvent, other); }

void ChildTriggerEvent::OnTriggerExit2D(engine::Collider2D& other) { Invoke(OnTriggerExit2DEvent, other); }

}  // namespace game
