#pragma once
// Pushes the bodies inside this object's trigger colliders: every step, each dynamic body with
// a (non-trigger) collider overlapping one of the triggers gets the force once, at its centre of
// mass. The force has `forceMagnitude` newtons at `forceAngle` degrees, measured in the
// object's frame (turned with the object's world rotation) unless `useGlobalAngle`. Only
// colliders on layers in `colliderMask` are pushed. Disabling the component switches the push
// off as a whole; the triggers still report their contacts.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider2D;
class PhysicsWorld;

class AreaEffector2D final : public Component {
 public:
  ~AreaEffector2D() override;

  float forceAngle() const { return forceAngle_; }
  void SetForceAngle(float degrees) { forceAngle_ = degrees; }
  float forceMagnitude() const { return forceMagnitude_; }
  void SetForceMagnitude(float newtons) { forceMagnitude_ = newtons; }
  bool useGlobalAngle() const { return useGlobalAngle_; }
  void SetUseGlobalAngle(bool global) { useGlobalAngle_ = global; }
  uint32_t colliderMask() const { return colliderMask_; }
  void SetColliderMask(uint32_t mask) { colliderMask_ = mask; }

  // The force a body inside gets now, N (zero while disabled).
  Vec2 worldForce() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  // Adds the force to the bodies inside; the world calls it before each step, in the order the
  // effectors were last enabled (forces on one body add up in that order).
  void Apply();
  void Detach() {
    world_ = nullptr;
    counted_ = false;
  }

  float forceAngle_ = 0;
  float forceMagnitude_ = 0;
  bool useGlobalAngle_ = false;
  uint32_t colliderMask_ = kAllLayers;
  // Registered with the world from the first OnEnable to the destruction, enabled or not: a
  // press switches twenty of them at once.
  PhysicsWorld* world_ = nullptr;
  uint64_t enableOrder_ = 0;  // when it was last enabled, on the world's count
  bool counted_ = false;      // counted among the world's enabled effectors
  // The colliders on this object, as of the object's shape stamp `collidersStamp_`.
  std::vector<Collider2D*> colliders_;
  uint64_t collidersStamp_ = 0;
};

}  // namespace engine
