/*
 * Hands each collision enter or exit to the matching list of listeners, together with the body
 * that Awake looked up.
 */
#include "game/level/ChildCollisionEvent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

// Null before Awake and on an object without a Rigidbody2D; listeners get the same null, so they
// must allow for it.
engine::Rigidbody2D* ChildCollisionEvent::Body2D() const { return body2D_.Get(); }

void ChildCollisionEvent::Awake() { body2D_ = gameObject().GetComponent<engine::Rigidbody2D>(); }

void ChildCollisionEvent::SetState(bool state) {
  // The cast matches colliders of every shape, on this object alone; those of child objects keep
  // their state.
  for (const auto& component : gameObject().components())
    if (auto* collider = dynamic_cast<engine::Collider2D*>(component.get())) collider->SetEnabled(state);
}

void ChildCollisionEvent::CleanEvent() {
  OnCollisionEnter2DEvent.clear();
  OnCollisionExit2DEvent.clear();
}

void ChildCollisionEvent::Invoke(const std::vector<Listener>& listeners, const engine::Collision2D& collision,
                                 engine::Rigidbody2D* body) {
  // A copy: a listener may clean the events while they run.
  const std::vector<Listener> snapshot = listeners;
  // A listener removed during the run is still called this time, and one added waits for the next
  // collision. Empty functions are skipped because calling one throws.
  for (const Listener& listener : snapshot)
    if (listener) listener(collision, body);
}

void ChildCollisionEvent::OnCollisionEnter2D(const engine::Collision2D& collision) {
  Invoke(OnCollisionEnter2DEvent, collision, body2D_.Get());
}

void ChildCollisionEvent::OnCollisionExit2D(const engine::Collision2D& collision) {
  Invoke(OnCollisionExit2DEvent, collision, body2D_.Get());
}

}  // namespace game
