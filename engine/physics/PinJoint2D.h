#pragma once
// Holds a body by one of its points at this object's position, free to swing round it. The
// object itself needs no body and is not simulated: move it however you like (a tween, game
// code every step) and the held body is dragged along, with the velocity of that motion (an
// internal kinematic anchor follows the object over each step). Connect to hold, Disconnect to
// let go; a body that goes away is let go by itself.

#include "engine/core/Ref.h"
#include "engine/physics/Joint2D.h"

class b2Body;

namespace engine {

class Rigidbody2D;

class PinJoint2D final : public Joint2D {
 public:
  ~PinJoint2D() override;

  // Holds `body` by the point of it that lies under this object now: nothing jumps.
  void Connect(Rigidbody2D& body);
  // Holds `body` by `localAnchor` (the body's local space, scaled with its object); the body is
  // pulled so that this point comes to this object's position.
  void Connect(Rigidbody2D& body, Vec2 localAnchor);
  void Disconnect();

  // The held body, or null.
  Rigidbody2D* connectedBody() const { return connected_.Get(); }
  // The held point in the body's frame (metres, unscaled).
  Vec2 anchorOnBody() const { return bodyAnchor_; }

 private:
  b2Joint* CreateJoint(PhysicsWorld& world, bool report) override;
  void BeforeStep(float dt) override;
  void AfterStep() override;
  void Shutdown(bool worldGone) override;
  void PlaceAnchorAtObject();

  Ref<Rigidbody2D> connected_;
  bool anchorUnderObject_ = true;  // Connect(body): the anchor is worked out when the joint is made
  Vec2 bodyAnchor_;
  b2Body* anchorBody_ = nullptr;  // kinematic, no fixtures, owned by this component
  bool driving_ = false;
  Vec2 driveTarget_;
  float driveTargetAngle_ = 0;  // radians
};

}  // namespace engine
