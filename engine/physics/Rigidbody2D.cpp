#include "engine/physics/Rigidbody2D.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using b2bridge::FromB2;
using b2bridge::IsFinite;
using b2bridge::ToB2;

namespace {

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

}  // namespace

// "Rigidbody2D on 'name'", or just the type before the component is on an object.
std::string Rigidbody2D::Who() const { return world_ ? "Rigidbody2D on '" + name() + "'" : "Rigidbody2D"; }

Rigidbody2D::~Rigidbody2D() {
  // Normally gone with OnDisable/OnDestroy; this covers a component deleted without its hooks.
  if (body_ && world_) DestroyBody();
}

// ---- Settings

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (bodyType_ == type) return;
  bodyType_ = type;
  if (!body_) return;
  body_->SetType(ToB2(type));
  // SetType makes Box2D recompute the mass from fixture densities; this puts the authored mass
  // back.
  UpdateMass();
  RecordTransformPose();
}

void Rigidbody2D::SetMass(float kilograms) {
  if (!(kilograms > 0) || !std::isfinite(kilograms)) {
    Log::Error(Who() + ": mass must be a positive number, not " + std::to_string(kilograms));
    return;
  }
  mass_ = kilograms;
  UpdateMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetLinearDamping(float damping) {
  // NaN becomes 0 here as well: 0 < NaN is false, so std::max returns its first argument. With the
  // arguments swapped NaN would reach Box2D.
  linearDamping_ = std::max(0.0f, damping);
  if (body_) body_->SetLinearDamping(linearDamping_);
}

void Rigidbody2D::SetAngularDamping(float damping) {
  angularDamping_ = std::max(0.0f, damping);
  if (body_) body_->SetAngularDamping(angularDamping_);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
  fixedRotation_ = fixed;
  if (!body_) return;
  body_->SetFixedRotation(fixed);  // resets Box2D's mass data
  UpdateMass();
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
  sleepingAllowed_ = allowed;
  if (body_) body_->SetSleepingAllowed(allowed);
}

// ---- State

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : storedVelocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (!IsFinite(v)) {
    Log::Error(Who() + ": velocity must be finite");
    return;
  }
  // Goes stale while the body is simulated, when velocity() reads the body instead; OnDisable and
  // DestroyBody refresh it.
  storedVelocity_ = v;
  if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : storedAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) {
    Log::Error(Who() + ": angular velocity must be finite");
    return;
  }
  storedAngularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

Vec2 Rigidbody2D::position() const { return body_ ? FromB2(body_->GetPosition()) : transform().position().xy(); }

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation(); }

void Rigidbody2D::SetPosition(Vec2 p) {
  if (!IsFinite(p)) {
    Log::Error(Who() + ": position must be finite");
    return;
  }
  const float z = transform().position().z;
  transform().SetPosition({p.x, p.y, z});
  if (body_) {
    body_->SetTransform(ToB2(p), body_->GetAngle());
    // SetTransform does not wake a sleeping dynamic body, which would then hang where it was put.
    // When a kinematic or static body jumps, it is the bodies resting on it that may have lost
    // their support.
    if (bodyType_ == RigidbodyType2D::Dynamic) body_->SetAwake(true);
    else b2bridge::WakeTouching(body_);
  }
  RecordTransformPose();
}

void Rigidbody2D::SetRotation(float degrees) {
  if (!std::isfinite(degrees)) {
    Log::Error(Who() + ": rotation must be finite");
    return;
  }
  transform().SetRotation(degrees);
  if (body_) {
    body_->SetTransform(body_->GetPosition(), degrees * kDeg2Rad);
    if (bodyType_ == RigidbodyType2D::Dynamic) body_->SetAwake(true);
    else b2bridge::WakeTouching(body_);
  }
  RecordTransformPose();
}

// Only stores the target, which the next SyncBeforeStep consumes; a second call before that
// replaces the first. While the body is disabled the target stays pending, because SyncBeforeStep
// returns before clearing it.
void Rigidbody2D::MovePosition(Vec2 p) {
  if (!IsFinite(p)) {
    Log::Error(Who() + ": MovePosition needs a finite position");
    return;
  }
  hasMovePosition_ = true;
  movePosition_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!std::isfinite(degrees)) {
    Log::Error(Who() + ": MoveRotation needs a finite angle");
    return;
  }
  hasMoveRotation_ = true;
  moveRotation_ = degrees;
}

Vec2 Rigidbody2D::worldCenterOfMass() const { return body_ ? FromB2(body_->GetWorldCenter()) : position(); }

float Rigidbody2D::inertia() const {
  if (!body_) return 0;
  const b2Vec2 c = body_->GetLocalCenter();
  // Box2D gives the inertia about the body origin, so the parallel axis term m·|c|² comes off: 8.5
  // kg·m² for 6 kg centred 1 m from the origin leaves 2.5.
  return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

Vec2 Rigidbody2D::GetPointVelocity(Vec2 point) const {
  return body_ ? FromB2(body_->GetLinearVelocityFromWorldPoint(ToB2(point))) : storedVelocity_;
}

// ---- Forces

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!Live() || bodyType_ != RigidbodyType2D::Dynamic) return;
  if (!IsFinite(force)) {
    Log::Error(Who() + ": AddForce needs a finite force");
    return;
  }
  // Box2D sums up forces and applies them over the next step, while an impulse changes the
  // velocity at once.
  if (mode == ForceMode2D::Force) body_->ApplyForceToCenter(ToB2(force), true);
  else body_->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode) {
  if (!Live() || bodyType_ != RigidbodyType2D::Dynamic) return;
  if (!IsFinite(force) || !IsFinite(point)) {
    Log::Error(Who() + ": AddForceAtPosition needs a finite force and point");
    return;
  }
  if (mode == ForceMode2D::Force) body_->ApplyForce(ToB2(force), ToB2(point), true);
  else body_->ApplyLinearImpulse(ToB2(force), ToB2(point), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!Live() || bodyType_ != RigidbodyType2D::Dynamic) return;
  if (!std::isfinite(torque)) {
    Log::Error(Who() + ": AddTorque needs a finite torque");
    return;
  }
  if (mode == ForceMode2D::Force) body_->ApplyTorque(torque, true);
  else body_->ApplyAngularImpulse(torque, true);
}

// ---- Sleep

bool Rigidbody2D::IsAwake() const { return Live() && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (Live()) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  if (Live()) body_->SetAwake(false);
}

bool Rigidbody2D::isSimulated() const { return Live() && body_->IsEnabled(); }

// ---- Lifecycle

void Rigidbody2D::OnEnable() {
  if (!body_) {
    CreateBody();
    return;
  }
  // Back from being disabled: start from where the transform is now.
  const Vec2 p = transform().position().xy();
  const float r = transform().rotation();
  // The pose is set while the body is still disabled, so its fixtures enter the broad phase at the
  // new place and touch nothing at the old one. A transform that is not finite leaves the old
  // pose.
  if (IsFinite(p) && std::isfinite(r)) body_->SetTransform(ToB2(p), r * kDeg2Rad);
  body_->SetEnabled(true);
  RecordTransformPose();
  AdoptColliders();
}

void Rigidbody2D::OnDisable() {
  // A plain disable keeps the body with its fixtures and velocity; destruction is what removes it.
  if (IsDestroying()) {
    DestroyBody();
    return;
  }
  if (!body_) return;
  storedVelocity_ = velocity();
  storedAngularVelocity_ = angularVelocity();
  body_->SetEnabled(false);
  world_->DeliverPendingEvents();
}

void Rigidbody2D::OnDestroy() { DestroyBody(); }

void Rigidbody2D::CreateBody() {
  world_ = &PhysicsWorld::Of(Engine::Current());
  Vec2 p = transform().position().xy();
  float r = transform().rotation();
  if (!IsFinite(p) || !std::isfinite(r)) {
    Log::Error(Who() + ": the object's position or rotation is not finite; the body starts at the origin");
    p = {};
    r = 0;
  }
  b2BodyDef def;
  def.type = ToB2(bodyType_);
  def.position = ToB2(p);
  def.angle = r * kDeg2Rad;
  def.linearVelocity = ToB2(storedVelocity_);
  def.angularVelocity = storedAngularVelocity_ * kDeg2Rad;
  def.linearDamping = linearDamping_;
  def.angularDamping = angularDamping_;
  def.allowSleep = sleepingAllowed_;
  def.fixedRotation = fixedRotation_;
  def.gravityScale = gravityScale_;
  def.userData.pointer = b2bridge::Pack(Id());
  body_ = world_->b2().CreateBody(&def);
  world_->Register(this);
  RecordTransformPose();
  // AdoptColliders needs body_, and UpdateMass must see the fixtures it adds. UpdateMass is called
  // here regardless, because AdoptColliders does so only if it rebuilt something, and a body
  // without colliders needs its authored mass too.
  AdoptColliders();
  UpdateMass();
  // Hinges on this object added before the body, or waiting for it as their connected body.
  world_->RetryPendingJoints();
}

// Can be reached from OnDisable, OnDestroy and the destructor; the first run clears body_ and
// later ones return at once.
void Rigidbody2D::DestroyBody() {
  if (!body_ || !world_) return;
  storedVelocity_ = velocity();
  storedAngularVelocity_ = angularVelocity();
  // The colliders built on this body lose their fixtures with it (Box2D says goodbye to each);
  // those that stay in the scene become static or join a body further up.
  std::vector<Ref<Collider2D>> attached;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    Ref<Collider2D> c = b2bridge::Owner<Collider2D>(f->GetUserData().pointer);
    if (c && (attached.empty() || !(attached.back() == c))) attached.push_back(c);
  }
  // This copy outlives world_, which is cleared together with body_ before the rebuilds below, so
  // that nothing reaches the destroyed body through this component.
  PhysicsWorld* world = world_;
  world->b2().DestroyBody(body_);
  body_ = nullptr;
  world->Unregister(this);
  world_ = nullptr;
  for (const Ref<Collider2D>& c : attached) {
    if (Collider2D* collider = c.Get()) {
      collider->built_ = false;
      collider->builtB2_ = nullptr;
      if (collider->wanted()) collider->Rebuild();
    }
  }
  world->DeliverPendingEvents();
}

// Forgets the body without telling Box2D or saving its velocity. Afterwards the setters only
// store, and DestroyBody and the destructor do nothing.
void Rigidbody2D::Detach() {
  body_ = nullptr;
  world_ = nullptr;
}

void Rigidbody2D::AdoptColliders() {
  if (!body_) return;
  std::vector<Collider2D*> colliders;
  gameObject().GetComponentsInChildren<Collider2D>(colliders);
  bool changed = false;
  for (Collider2D* c : colliders) {
    if (!c->wanted() || c->attachedRigidbody() != this) continue;
    if (c->built_ && c->builtB2_ == body_) continue;
    c->Rebuild();
    changed = true;
  }
  if (changed) UpdateMass();
}

void Rigidbody2D::UpdateMass() {
  if (!body_ || bodyType_ != RigidbodyType2D::Dynamic) return;
  // Shapes at unit density give the centroid and the shape of the inertia; the authored mass
  // scales them. Triggers carry no mass.
  double m = 0, cx = 0, cy = 0, i = 0;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    b2MassData md;
    f->GetShape()->ComputeMass(&md, 1.0f);
    m += md.mass;
    cx += md.mass * md.center.x;
    cy += md.mass * md.center.y;
    i += md.I;
  }
  b2MassData data;
  data.mass = mass_;
  data.center.SetZero();
  data.I = 0;
  // With no solid shape the body keeps its authored mass, centred on its origin, and has no
  // inertia: it moves but torque does not turn it.
  if (m > 1e-12) {
    cx /= m;
    cy /= m;
    // The sums are about the body origin, so the shift to the centroid comes off before scaling
    // and goes back on after. A 2 x 1 m box centred at (1, 0) has m = 2 and i = 0.833 + 2 = 2.833;
    // with mass_ = 6 that gives 0.833 · 3 = 2.5 here and 2.5 + 6 = 8.5 for data.I.
    const double inertiaAtCenter = (i - m * (cx * cx + cy * cy)) * (mass_ / m);
    data.center.Set(static_cast<float>(cx), static_cast<float>(cy));
    data.I = static_cast<float>(inertiaAtCenter + mass_ * (cx * cx + cy * cy));
    // Box2D takes the inertia about the body origin and subtracts m·|c|² in float; a result
    // that is not positive would be refused, so such a body simply does not rotate.
    if (!(inertiaAtCenter > 0) || !(data.I - data.mass * b2Dot(data.center, data.center) > 0)) data.I = 0;
  }
  body_->SetMassData(&data);
}

void Rigidbody2D::RecordTransformPose() {
  syncedPosition_ = transform().position().xy();
  syncedRotation_ = transform().rotation();
  syncedStamp_ = transform().ChainStamp();
}

void Rigidbody2D::SyncBeforeStep(float dt, bool sweepKinematic) {
  if (!Live() || !body_->IsEnabled()) return;
  // Nothing on the chain was set since the pose was recorded: the transform stands where it did.
  const bool untouched = transform().ChainStamp() == syncedStamp_;
  const Vec2 tp = untouched ? syncedPosition_ : transform().position().xy();
  const float tr = untouched ? syncedRotation_ : transform().rotation();
  const bool moved = tp != syncedPosition_ || tr != syncedRotation_;
  b2Vec2 targetP = body_->GetPosition();
  float targetA = body_->GetAngle();
  bool hasTarget = false;
  bool fromTransform = false;
  if (moved) {
    targetP = ToB2(tp);
    targetA = tr * kDeg2Rad;
    hasTarget = fromTransform = true;
  }
  if (hasMovePosition_) {
    targetP = ToB2(movePosition_);
    hasTarget = true;
  }
  if (hasMoveRotation_) {
    targetA = moveRotation_ * kDeg2Rad;
    hasTarget = true;
  }
  const bool viaMove = hasMovePosition_ || hasMoveRotation_;
  hasMovePosition_ = hasMoveRotation_ = false;
  if (!hasTarget) return;
  if (!IsFinite(FromB2(targetP)) || !std::isfinite(targetA)) {
    Log::Error(Who() + ": the object was moved to a position that is not finite; ignored");
    RecordTransformPose();
    return;
  }

  if (bodyType_ == RigidbodyType2D::Kinematic && sweepKinematic && dt > 0) {
    const b2Vec2 p = body_->GetPosition();
    const float a = body_->GetAngle();
    const float turn = DeltaAngle(a * kRad2Deg, targetA * kRad2Deg) * kDeg2Rad;
    sweeping_ = true;
    sweepTarget_ = FromB2(targetP);
    sweepTargetAngle_ = a + turn;
    restoreVelocity_ = FromB2(body_->GetLinearVelocity());
    restoreAngularVelocity_ = body_->GetAngularVelocity();
    body_->SetLinearVelocity((1.0f / dt) * (targetP - p));
    body_->SetAngularVelocity(turn / dt);
    return;
  }

  body_->SetTransform(targetP, targetA);
  if (bodyType_ == RigidbodyType2D::Dynamic) body_->SetAwake(true);
  else b2bridge::WakeTouching(body_);
  if (viaMove && !fromTransform) {
    const float z = transform().position().z;
    transform().SetPosition({targetP.x, targetP.y, z});
    transform().SetRotation(targetA * kRad2Deg);
  }
  RecordTransformPose();
}

void Rigidbody2D::SyncAfterStep(ParentFrameCache& frames) {
  if (!Live() || !body_->IsEnabled()) return;
  if (sweeping_) {
    // Land exactly on the target, then give back the velocity the game set.
    sweeping_ = false;
    body_->SetTransform(ToB2(sweepTarget_), sweepTargetAngle_);
    body_->SetLinearVelocity(ToB2(restoreVelocity_));
    body_->SetAngularVelocity(restoreAngularVelocity_);
  } else if (bodyType_ == RigidbodyType2D::Static) {
    return;
  }
  const Vec2 p = FromB2(body_->GetPosition());
  const float a = body_->GetAngle();
  if (p == writtenPosition_ && a == writtenAngle_) return;  // asleep or at rest
  writtenPosition_ = p;
  writtenAngle_ = a;
  Transform& t = transform();
  const Transform::ParentFrame& frame = frames.Of(t);
  t.SetWorldPoseIn(frame, p, a * kRad2Deg);
  syncedPosition_ = t.PositionIn(frame);
  syncedRotation_ = t.RotationIn(frame);
  // What RecordTransformPose would find without walking the chain: the place stamp just renewed
  // is the newest of all, so it is the chain's.
  syncedStamp_ = t.placeStamp();
}

}  // namespace engine
