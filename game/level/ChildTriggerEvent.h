#pragma once
// Forwards the trigger entries and exits of its object to listeners elsewhere, with the other
// collider: the trigger twin of ChildCollisionEvent.
//
// Content ("type": "ChildTriggerEvent"): no fields.

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

namespace game {

class ChildTriggerEvent : public engine::Component {
 public:
  using Listener = std::function<void(engine::Collider2D&)>;

  std::vector<Listener> OnTriggerEnter2DEvent;
  std::vector<Listener> OnTriggerExit2DEvent;

  // Enables or disables every collider of this object.
  void SetState(bool state);
  void CleanEvent();

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  static void Invoke(const std::vector<Listener>& listeners, engine::Collider2D& other);
};

}  // namespace game
