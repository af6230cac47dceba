#pragma once
// Small value types shared by the physics components and the world: body types, force modes,
// surface materials, contact points and query results. Units: metres, seconds, kilograms,
// newtons; angles in degrees (counter-clockwise) unless a name says otherwise.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider2D;

// Every layer; the default for queries and masks.
inline constexpr uint32_t kAllLayers = 0xffffffffu;
// The mask of one layer (0-31).
constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

enum class RigidbodyType2D {
  Dynamic,    // moved by forces, gravity and contacts
  Kinematic,  // moved by its velocity or by moving its transform; ignores forces
  Static,     // never moves
};

enum class ForceMode2D {
  Force,    // continuous: N (or N·m for torque), integrated over the step
  Impulse,  // instant: N·s (or N·m·s), changes the velocity at once
};

// Surface of a collider. Two colliders in contact use sqrt(friction_a × friction_b) and the larger
// bounciness.
struct PhysicsMaterial2D {
  float friction = 0.4f;   // >= 0
  float bounciness = 0.0f;  // 0 (no bounce) .. 1 (elastic)

  constexpr bool operator==(const PhysicsMaterial2D&) const = default;
};

// One point of contact as seen from the collider that receives the notification.
struct ContactPoint2D {
  Vec2 point;               // world position
  Vec2 normal;              // unit, pointing from the other collider towards this one
  float separation = 0;     // negative while the shapes overlap, metres
  float normalImpulse = 0;  // N·s the solver applied along the normal in the step the contact began
  float tangentImpulse = 0; // N·s along the surface (friction) in that step
};

// Result of a ray cast. Converts to false when nothing was hit.
struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vec2 point;
  Vec2 normal;         // surface normal at the hit, unit
  float distance = 0;  // from the origin, metres
  float fraction = 0;  // distance / the ray's length

  explicit operator bool() const { return collider.Id().IsValid(); }
};

}  // namespace engine
