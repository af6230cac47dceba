#include "engine/physics/Joint2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Joint2D::~Joint2D() {
  // Normally done in OnDisable; this covers a component deleted without its hooks.
  if (!world_) return;
  DestroyJoint();
  world_->Unregister(this);
}

void Joint2D::SetEnableCollision(bool collide) {
  if (enableCollision_ == collide) return;
  enableCollision_ = collide;
  if (joint_) Recreate();
}

Vec2 Joint2D::reactionForce() const {
  if (!joint_ || !world_) return {};
  const float dt = world_->lastDt_;
  // Box2D multiplies its stored impulse by the inverse step time; before a first step that is 0,
  // giving no force.
  return b2bridge::FromB2(joint_->GetReactionForce(dt > 0 ? 1.0f / dt : 0.0f));
}

void Joint2D::OnEnable() {
  world_ = &PhysicsWorld::Of(Engine::Current());
  world_->Register(this);
  TryCreate();
}

void Joint2D::OnDisable() {
  if (!world_) return;
  // Needs world_, which is therefore cleared last.
  DestroyJoint();
  Shutdown(false);
  world_->Unregister(this);
  world_ = nullptr;
}

void Joint2D::TryCreate(bool report) {
  if (joint_ || !world_ || !wanted()) return;
  joint_ = CreateJoint(*world_, report);
}

void Joint2D::Recreate() {
  DestroyJoint();
  TryCreate();
}

void Joint2D::DestroyJoint() {
  if (!joint_) return;
  if (world_) world_->b2().DestroyJoint(joint_);
  joint_ = nullptr;
  JointReleased();
}

void Joint2D::ForgetJoint(b2Joint* joint) {
  if (joint_ != joint) return;
  joint_ = nullptr;
  JointReleased();
}

void Joint2D::Detach() {
  joint_ = nullptr;
  Shutdown(true);
  world_ = nullptr;
}

}  // namespace engine
