/*
 * Holds a rigidbody at one point with a revolute joint to a kinematic anchor body that follows
 * this component's object. Connect stores the body and the grip point, and CreateJoint makes the
 * anchor on first use and then the joint. Around each step, BeforeStep gives the anchor the
 * velocity that carries it to the object, and AfterStep sets it exactly there and stops it.
 */
#include "engine/physics/PinJoint2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using b2bridge::FromB2;
using b2bridge::IsFinite;
using b2bridge::ToB2;

PinJoint2D::~PinJoint2D() {
  if (!world()) return;
  DestroyJoint();
  Shutdown(false);
}

void PinJoint2D::Connect(Rigidbody2D& body) {
  connected_ = &body;
  anchorUnderObject_ = true;
  PlaceAnchorAtObject();
  Recreate();
}

void PinJoint2D::Connect(Rigidbody2D& body, Vec2 localAnchor) {
  connected_ = &body;
  anchorUnderObject_ = false;
  // Box2D bodies carry no scale, so it is worked into the anchor: (0.5, 1) at scale (2, 3) becomes
  // (1, 3).
  const Vec3 s = body.transform().lossyScale();
  bodyAnchor_ = {localAnchor.x * s.x, localAnchor.y * s.y};
  PlaceAnchorAtObject();
  Recreate();
}

void PinJoint2D::Disconnect() {
  connected_.Reset();
  DestroyJoint();
}

void PinJoint2D::PlaceAnchorAtObject() {
  // A new hold starts where the object is, at rest; moves from here on are swept.
  if (!anchorBody_) return;
  const Vec2 p = transform().position().xy();
  const float r = transform().rotation();
  if (!IsFinite(p) || !std::isfinite(r)) return;
  anchorBody_->SetTransform(ToB2(p), r * kDeg2Rad);
  anchorBody_->SetLinearVelocity(b2Vec2_zero);
  anchorBody_->SetAngularVelocity(0);
}

b2Joint* PinJoint2D::CreateJoint(PhysicsWorld& world, bool /*report*/) {
  Rigidbody2D* target = connected_.Get();
  if (!target || !target->body_) return nullptr;
  if (!anchorBody_) {
    b2BodyDef def;
    def.type = b2_kinematicBody;
    anchorBody_ = world.b2().CreateBody(&def);
    PlaceAnchorAtObject();
  }
  if (anchorUnderObject_) {
    // Cleared once used, so a joint made again later keeps the same grip point.
    anchorUnderObject_ = false;
    bodyAnchor_ = FromB2(target->body_->GetLocalPoint(anchorBody_->GetPosition()));
  }
  b2RevoluteJointDef def;
  def.bodyA = anchorBody_;
  def.bodyB = target->body_;
  def.localAnchorA.SetZero();
  def.localAnchorB = ToB2(bodyAnchor_);
  // The present angle between the two bodies becomes the joint's zero.
  def.referenceAngle = target->body_->GetAngle() - anchorBody_->GetAngle();
  def.collideConnected = false;
  def.userData.pointer = b2bridge::Pack(Id());
  // The held body may be asleep; it has to feel the pull.
  target->body_->SetAwake(true);
  return world.b2().CreateJoint(&def);
}

void PinJoint2D::BeforeStep(float dt) {
  if (!anchorBody_ || !wanted() || dt <= 0) return;
  const Vec2 p = transform().position().xy();
  const float r = transform().rotation();
  if (!IsFinite(p) || !std::isfinite(r)) return;
  const b2Vec2 current = anchorBody_->GetPosition();
  const float angle = anchorBody_->GetAngle();
  const float turn = DeltaAngle(angle * kRad2Deg, r) * kDeg2Rad;
  driving_ = true;
  driveTarget_ = p;
  driveTargetAngle_ = angle + turn;
  // Covers the whole gap in one step: 0.1 m in 0.02 s gives 5 m/s. The moving anchor drags the
  // held body, where a jump would give the solver no velocity.
  anchorBody_->SetLinearVelocity((1.0f / dt) * (ToB2(p) - current));
  anchorBody_->SetAngularVelocity(turn / dt);
}

void PinJoint2D::AfterStep() {
  if (!anchorBody_ || !driving_) return;
  driving_ = false;
  // Removes rounding error, and the shortfall when Box2D caps a very long move.
  anchorBody_->SetTransform(ToB2(driveTarget_), driveTargetAngle_);
  anchorBody_->SetLinearVelocity(b2Vec2_zero);
  anchorBody_->SetAngularVelocity(0);
}

void PinJoint2D::Shutdown(bool worldGone) {
  // When the world is gone its bodies went with it, so the pointer is only dropped.
  if (anchorBody_ && !worldGone && world()) world()->b2().DestroyBody(anchorBody_);
  anchorBody_ = nullptr;
  driving_ = false;
}

}  // namespace engine
