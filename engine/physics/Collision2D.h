#pragma once
// What a component receives in OnCollisionEnter2D / OnCollisionExit2D: the other side of the
// contact and, for an enter, the contact points with the impulses of the step in which the
// contact began. "This" is the collider on the receiving object, "other" the one it touched.
// The references are weak: a handler that destroys the other object sees them read as null.

#include <array>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class GameObject;
class Collider2D;
class Rigidbody2D;

struct Collision2D {
  Ref<Collider2D> collider;          // the other collider
  Ref<Rigidbody2D> rigidbody;        // the other collider's body; null for static colliders
  Ref<GameObject> gameObject;        // the other collider's object
  Ref<Collider2D> otherCollider;     // this side's collider
  Ref<Rigidbody2D> otherRigidbody;   // this side's body; null for static colliders
  // The other body's velocity minus this one's when the contact began, m/s.
  Vec2 relativeVelocity;
  // Points of contact; up to two. Empty for exits.
  std::array<ContactPoint2D, 2> contacts{};
  int contactCount = 0;

  const ContactPoint2D& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

}  // namespace engine
