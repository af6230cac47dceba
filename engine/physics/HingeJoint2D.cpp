/*
 * Keeps a hinge's settings and turns them into a Box2D revolute joint. Setters store their value
 * first, so they also work while there is no joint. Limits and motor are then pushed into a live
 * joint, while a change of anchor or connected body goes through Recreate and so ends in
 * CreateJoint, which builds the joint from everything stored. Angles are kept in degrees and
 * converted at the Box2D calls, except the reference angle, which stays in radians.
 */
#include "engine/physics/HingeJoint2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using b2bridge::ToB2;

namespace {

// The unchecked cast holds because joint_ comes from CreateJoint, which makes nothing but revolute
// joints here.
b2RevoluteJoint* AsRevolute(b2Joint* joint) { return static_cast<b2RevoluteJoint*>(joint); }

// A path of object names from `from`: ".." is the parent, "" and "." stay.
GameObject* FollowPath(GameObject& from, std::string_view path) {
  GameObject* node = &from;
  while (node && !path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    // "../Bone3" gives the steps ".." and "Bone3"; after the last one the path is empty and the
    // loop ends.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (step.empty() || step == ".") continue;
    node = step == ".." ? node->parent() : node->Find(step);
  }
  return node;
}

// Box2D bodies carry no scale, so it has to be put into the anchor: (0.5, 0) on an object scaled
// by 2 becomes (1, 0).
Vec2 Scaled(Vec2 local, const GameObject& object) {
  const Vec3 s = object.transform().lossyScale();
  return {local.x * s.x, local.y * s.y};
}

}  // namespace

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
  connectedBody_ = body;
  hasConnectedBody_ = body != nullptr;
  connectedPath_.clear();
  hasReference_ = false;
  reported_ = false;
  // Tests the world, not joint_: the new body may make possible a joint that could not be made
  // before.
  if (world()) Recreate();
}

void HingeJoint2D::SetConnectedBodyPath(std::string path) {
  connectedPath_ = std::move(path);
  // ResolvePath returns early while a body is held, so the old one must go before the new path can
  // be looked up.
  connectedBody_.Reset();
  hasConnectedBody_ = !connectedPath_.empty();
  hasReference_ = false;
  reported_ = false;
  if (world()) Recreate();
}

void HingeJoint2D::SetAnchor(Vec2 anchor) {
  anchor_ = anchor;
  // The reference angle survives this, so the limits keep their zero position.
  if (joint_) Recreate();
}

void HingeJoint2D::SetConnectedAnchor(Vec2 anchor) {
  connectedAnchor_ = anchor;
  if (joint_) Recreate();
}

void HingeJoint2D::SetUseLimits(bool use) {
  useLimits_ = use;
  if (joint_) AsRevolute(joint_)->EnableLimit(use);
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
  if (!std::isfinite(limits.min) || !std::isfinite(limits.max)) {
    Log::Error("HingeJoint2D: angle limits must be finite");
    return;
  }
  // Limits of 30 and -10 become -10 and 30; Box2D requires lower <= upper.
  if (limits.min > limits.max) std::swap(limits.min, limits.max);
  limits_ = limits;
  if (joint_) AsRevolute(joint_)->SetLimits(limits.min * kDeg2Rad, limits.max * kDeg2Rad);
}

void HingeJoint2D::SetUseMotor(bool use) {
  useMotor_ = use;
  if (joint_) AsRevolute(joint_)->EnableMotor(use);
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
  motor.maxMotorTorque = std::max(0.0f, motor.maxMotorTorque);
  motor_ = motor;
  if (!joint_) return;
  AsRevolute(joint_)->SetMotorSpeed(motor.motorSpeed * kDeg2Rad);
  AsRevolute(joint_)->SetMaxMotorTorque(motor.maxMotorTorque);
}

float HingeJoint2D::jointAngle() const { return joint_ ? AsRevolute(joint_)->GetJointAngle() * kRad2Deg : 0.0f; }

float HingeJoint2D::jointSpeed() const { return joint_ ? AsRevolute(joint_)->GetJointSpeed() * kRad2Deg : 0.0f; }

void HingeJoint2D::Report(bool report, const std::string& problem) {
  // Creation is retried before every step, so without the flag one lasting problem would fill the
  // log. Naming another body clears it.
  if (!report || reported_) return;
  reported_ = true;
  Log::Error("HingeJoint2D on '" + name() + "' " + problem);
}

void HingeJoint2D::ResolvePath(bool report) {
  if (connectedPath_.empty() || connectedBody_) return;
  GameObject* target = FollowPath(gameObject(), connectedPath_);
  if (Rigidbody2D* body = target ? target->GetComponent<Rigidbody2D>() : nullptr) connectedBody_ = body;
  else Report(report, "finds no Rigidbody2D at \"" + connectedPath_ + "\"");
}

b2Joint* HingeJoint2D::CreateJoint(PhysicsWorld& world, bool report) {
  Rigidbody2D* self = gameObject().GetComponent<Rigidbody2D>();
  if (!self) {
    Report(report, "needs a Rigidbody2D on the same object");
    return nullptr;
  }
  if (!self->body_) return nullptr;
  ResolvePath(report);
  Rigidbody2D* connected = connectedBody_.Get();
  b2Body* other = world.groundBody();
  Vec2 connectedAnchor = connectedAnchor_;
  if (hasConnectedBody_) {
    // Waits for the named body; going on would pin this one to the ground body instead.
    if (!connected || !connected->body_) return nullptr;
    other = connected->body_;
    connectedAnchor = Scaled(connectedAnchor_, connected->gameObject());
  }
  if (other == self->body_) {
    Report(report, "is connected to its own body");
    return nullptr;
  }
  // Taken once and kept when the joint is remade, so a bent hinge does not shift its limits. With
  // this body at 30 degrees and the other at 10 it is 20; at 50 and 10 the joint angle then reads
  // 20.
  if (!hasReference_) {
    hasReference_ = true;
    referenceAngle_ = self->body_->GetAngle() - other->GetAngle();
  }
  b2RevoluteJointDef def;
  // The connected body is A and this one B, so a positive joint angle means this body has turned
  // counter-clockwise against the other.
  def.bodyA = other;
  def.bodyB = self->body_;
  def.localAnchorA = ToB2(connectedAnchor);
  def.localAnchorB = ToB2(Scaled(anchor_, gameObject()));
  def.referenceAngle = referenceAngle_;
  def.enableLimit = useLimits_;
  def.lowerAngle = limits_.min * kDeg2Rad;
  def.upperAngle = limits_.max * kDeg2Rad;
  def.enableMotor = useMotor_;
  def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
  def.maxMotorTorque = motor_.maxMotorTorque;
  def.collideConnected = enableCollision();
  def.userData.pointer = b2bridge::Pack(Id());
  return world.b2().CreateJoint(&def);
}

}  // namespace engine
