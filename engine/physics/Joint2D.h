#pragma once
// Base of the 2D joints. A joint is in the simulation while it is enabled, its object is active
// and both bodies it connects are simulated; when one of them goes away the joint goes with it
// and comes back by itself once both ends are there again (checked before every step).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Joint;

namespace engine {

class PhysicsWorld;

class Joint2D : public Component {
 public:
  ~Joint2D() override;

  // Whether the two connected bodies collide with each other (default false).
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool collide);

  // The joint is in the simulation now.
  bool isConnected() const { return joint_ != nullptr; }
  // The force the joint applied on its own body in the last step, N.
  Vec2 reactionForce() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // Makes the Box2D joint, or returns null while its ends cannot be simulated. The joint's
  // user data must hold this component's id. `report`: say why it cannot be made (only asked
  // right before a step, when the scene has had its chance to finish setting up).
  virtual b2Joint* CreateJoint(PhysicsWorld& world, bool report) = 0;
  // Between steps; the world calls these for every registered joint.
  virtual void BeforeStep(float /*dt*/) {}
  virtual void AfterStep() {}
  // The Box2D joint is gone (destroyed by us, or by Box2D with one of its bodies).
  virtual void JointReleased() {}
  // The component is leaving the simulation (disabled, deactivated, destroyed, or the world
  // is going away when `worldGone`): free anything else it made.
  virtual void Shutdown(bool /*worldGone*/) {}

  // Drops the joint and makes it again at once with the current settings (if it can).
  void Recreate();
  void DestroyJoint();
  bool wanted() const { return isActiveAndEnabled() && !IsDestroying(); }
  PhysicsWorld* world() const { return world_; }

  b2Joint* joint_ = nullptr;

 private:
  friend class PhysicsWorld;
  friend class ContactRecorder;

  void TryCreate(bool report = false);
  void ForgetJoint(b2Joint* joint);
  void Detach();

  bool enableCollision_ = false;
  PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
