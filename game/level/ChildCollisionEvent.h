#pragma once
// Forwards the collisions of its object (a bone of the meat) to listeners elsewhere, with the
// object's own body, so that one component can hear every bone of a chain.
//
// Content ("type": "ChildCollisionEvent"): no fields.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody2D;
struct Collision2D;
}  // namespace engine

namespace game {

class ChildCollisionEvent : public engine::Component {
 public:
  // (the collision as seen from this object, this object's body)
  using Listener = std::function<void(const engine::Collision2D&, engine::Rigidbody2D*)>;

  std::vector<Listener> OnCollisionEnter2DEvent;
  std::vector<Listener> OnCollisionExit2DEvent;

  engine::Rigidbody2D* Body2D() const;
  // Enables or disables every collider of this object.
  void SetState(bool state);
  void CleanEvent();

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;

 private:
  static void Invoke(const std::vector<Listener>& listeners, const engine::Collision2D& collision,
                     engine::Rigidbody2D* body);

  engine::Ref<engine::Rigidbody2D> body2D_;
};

}  // namespace game
