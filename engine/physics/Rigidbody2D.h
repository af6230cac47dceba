#pragma once
// A 2D rigid body. The colliders on its object and on children without a body of their own move
// with it. Dynamic bodies are moved by gravity, forces and contacts and write their pose to the
// transform after every step; kinematic bodies move by their velocity or follow their
// transform (sweeping over one step, so that what they carry or hold is dragged along); static
// bodies stay where their transform puts them.
//
// The mass is the authored value (default 1 kg); the centre of mass and the rotational inertia
// come from the colliders' shapes, scaled to that mass. Angles and angular speeds are degrees
// like the transform. While the object is inactive or the component disabled the body is out of
// the simulation; it keeps its velocity for when it comes back.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;

namespace engine {

class ParentFrameCache;
class PhysicsWorld;
class Collider2D;

class Rigidbody2D final : public Component {
 public:
  ~Rigidbody2D() override;

  // ---- Settings
  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  float mass() const { return mass_; }
  void SetMass(float kilograms);  // > 0
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float linearDamping() const { return linearDamping_; }
  void SetLinearDamping(float damping);  // >= 0, per second
  float angularDamping() const { return angularDamping_; }
  void SetAngularDamping(float damping);  // >= 0, per second; default 0.05
  bool fixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool fixed);
  bool sleepingAllowed() const { return sleepingAllowed_; }
  void SetSleepingAllowed(bool allowed);

  // ---- State
  Vec2 velocity() const;  // m/s
  void SetVelocity(Vec2 velocity);
  float angularVelocity() const;  // degrees/s, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);
  // The body's pose in the world (the transform's after each step).
  Vec2 position() const;
  float rotation() const;  // degrees
  // Teleports the body (and its transform) at once; for a kinematic body this is the way to jump
  // without sweeping through (and shoving) everything in between.
  void SetPosition(Vec2 position);
  void SetRotation(float degrees);
  // Kinematic bodies sweep to the target during the next step (touching bodies are pushed and
  // joints drag); other bodies jump there at the next step.
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);
  Vec2 worldCenterOfMass() const;
  float inertia() const;  // kg·m² about the centre of mass
  // Velocity of the body's material at a world point.
  Vec2 GetPointVelocity(Vec2 point) const;

  // ---- Forces (ignored unless the body is dynamic and in the simulation)
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);  // N·m (or N·m·s)

  // ---- Sleep. A body out of the simulation counts as sleeping.
  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  void WakeUp();
  void Sleep();

  // In the simulation now.
  bool isSimulated() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  friend class Joint2D;
  friend class HingeJoint2D;
  friend class PinJoint2D;
  friend class AreaEffector2D;

  void CreateBody();
  void DestroyBody();
  void Detach();
  // Rebuilds the colliders that belong to this body but are built elsewhere (or not at all).
  void AdoptColliders();
  // Authored mass with the centroid and inertia of the solid colliders.
  void UpdateMass();
  void SyncBeforeStep(float dt, bool sweepKinematic);
  // `frames` serves the bodies of one pull, parents before children.
  void SyncAfterStep(ParentFrameCache& frames);
  // Remembers the transform's pose as the one the body has.
  void RecordTransformPose();
  bool Live() const { return body_ != nullptr && isActiveAndEnabled(); }
  std::string Who() const;

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1.0f;
  float gravityScale_ = 1.0f;
  float linearDamping_ = 0.0f;
  float angularDamping_ = 0.05f;
  bool fixedRotation_ = false;
  bool sleepingAllowed_ = true;

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  // Kept while there is no body, applied when it is made.
  Vec2 storedVelocity_;
  float storedAngularVelocity_ = 0;  // degrees/s
  // The transform's pose as last written or pushed; a difference means game code moved it.
  Vec2 syncedPosition_;
  float syncedRotation_ = 0;
  uint64_t syncedStamp_ = 0;  // the transform's ChainStamp() when the pose was recorded
  // The Box2D pose last written to the transform; NaN = never.
  Vec2 writtenPosition_{NAN, NAN};
  float writtenAngle_ = NAN;
  // Pending MovePosition / MoveRotation.
  bool hasMovePosition_ = false, hasMoveRotation_ = false;
  Vec2 movePosition_;
  float moveRotation_ = 0;
  // A kinematic sweep in progress: the exact target and the velocity to restore after it.
  bool sweeping_ = false;
  Vec2 sweepTarget_;
  float sweepTargetAngle_ = 0;  // radians
  Vec2 restoreVelocity_;
  float restoreAngularVelocity_ = 0;  // radians/s
};

}  // namespace engine
