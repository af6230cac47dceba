/*
 * Connects the physics components to the content loader: each type is registered under its content
 * name with a function that copies fields from a FieldReader into the component. Readers start
 * from the component's current value and call the setter only after a successful read, so a field
 * that is not read keeps its default. Range checks are made here, where an error can be tied to
 * its key. Colliders share ReadCollider for their common fields and then read their own shape.
 */
#include "engine/physics/PhysicsComponents.h"

#include <cstdio>
#include <string>

#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PinJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"

namespace engine {

namespace {

// %g drops trailing zeros, so messages show 0 or 0.5 rather than 0.000000 or 0.500000.
std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

// A number that must be at least `min` (and, with `positive`, above it).
bool ReadAtLeast(FieldReader& f, std::string_view key, float& out, float min, bool positive = false) {
  // Reads into a copy, so a rejected number leaves `out` as it was and callers may ignore the
  // result.
  float v = out;
  if (!f.Read(key, v)) return false;
  // Written as a negated comparison so that NaN, for which every comparison is false, is rejected
  // too. A mass of -2 gives "expected a number above 0, found -2".
  if (positive ? !(v > min) : !(v >= min)) {
    std::string message = positive ? "expected a number above " : "expected a number of at least ";
    message += Number(min);
    message += ", found ";
    message += Number(v);
    f.Error(key, std::move(message));
    return false;
  }
  out = v;
  return true;
}

bool ReadSize(FieldReader& f, std::string_view key, Vec2& out) {
  Vec2 v = out;
  if (!f.Read(key, v)) return false;
  // Zero is accepted; one negative component rejects the whole size.
  if (v.x < 0 || v.y < 0) {
    f.Error(key, "expected a size of two numbers >= 0");
    return false;
  }
  out = v;
  return true;
}

void ReadCollider(Collider2D& c, FieldReader& f) {
  bool trigger = c.isTrigger();
  if (f.Read("isTrigger", trigger)) c.SetTrigger(trigger);
  Vec2 offset = c.offset();
  if (f.Read("offset", offset)) c.SetOffset(offset);
  PhysicsMaterial2D material = c.material();
  // The result can be ignored: material.friction holds either the new value or the old one, and
  // both are fit to store below.
  ReadAtLeast(f, "friction", material.friction, 0);
  // A separate variable, because 1.5 passes the lower bound and is only turned down by the check
  // against 1; the material must not have it by then.
  float bounciness = material.bounciness;
  if (ReadAtLeast(f, "bounciness", bounciness, 0)) {
    if (bounciness > 1) f.Error("bounciness", "expected a number from 0 to 1");
    else material.bounciness = bounciness;
  }
  // Friction and bounciness go in together, through a single setter call.
  c.SetMaterial(material);
}

void ReadBody(Rigidbody2D& rb, FieldReader& f) {
  RigidbodyType2D type = rb.bodyType();
  if (f.ReadEnum("bodyType", type, {{"Dynamic", RigidbodyType2D::Dynamic},
                                    {"Kinematic", RigidbodyType2D::Kinematic},
                                    {"Static", RigidbodyType2D::Static}}))
    rb.SetBodyType(type);
  // `v` is reloaded from the matching getter before each field, so that no value carries over from
  // the field before.
  float v = rb.mass();
  // Unlike the dampings, mass must be above 0; a mass of 0 is reported and the current one stays.
  if (ReadAtLeast(f, "mass", v, 0, true)) rb.SetMass(v);
  v = rb.gravityScale();
  if (f.Read("gravityScale", v)) rb.SetGravityScale(v);
  v = rb.linearDamping();
  if (ReadAtLeast(f, "linearDamping", v, 0)) rb.SetLinearDamping(v);
  v = rb.angularDamping();
  if (ReadAtLeast(f, "angularDamping", v, 0)) rb.SetAngularDamping(v);
  bool b = rb.fixedRotation();
  if (f.Read("fixedRotation", b)) rb.SetFixedRotation(b);
  b = rb.sleepingAllowed();
  if (f.Read("sleepingAllowed", b)) rb.SetSleepingAllowed(b);
}

void ReadHinge(HingeJoint2D& j, FieldReader& f) {
  std::string path;
  // Passes on just the path. The body is looked up when the joint is created, so it need not exist
  // while this object is being read.
  if (f.Read("connectedBody", path)) j.SetConnectedBodyPath(path);
  Vec2 v = j.anchor();
  if (f.Read("anchor", v)) j.SetAnchor(v);
  v = j.connectedAnchor();
  if (f.Read("connectedAnchor", v)) j.SetConnectedAnchor(v);
  bool b = j.useLimits();
  if (f.Read("useLimits", b)) j.SetUseLimits(b);
  // Both angles are read over the current limits and judged as a pair, so content may give just
  // one. With the default limits of 0 and 0, a lowerAngle of 10 alone is an error, while -10 alone
  // gives -10 to 0.
  JointAngleLimits2D limits = j.limits();
  const bool lower = f.Read("lowerAngle", limits.min);
  const bool upper = f.Read("upperAngle", limits.max);
  if (lower || upper) {
    // SetLimits would silently swap the two; content gets an error instead and the limits stay
    // unchanged.
    if (limits.min > limits.max) f.Error("upperAngle", "expected upperAngle >= lowerAngle");
    else j.SetLimits(limits);
  }
  b = j.useMotor();
  if (f.Read("useMotor", b)) j.SetUseMotor(b);
  JointMotor2D motor = j.motor();
  const bool speed = f.Read("motorSpeed", motor.motorSpeed);
  const bool torque = ReadAtLeast(f, "maxMotorTorque", motor.maxMotorTorque, 0);
  // One valid field is enough: a rejected torque leaves the old torque in `motor`, and the new
  // speed still goes through.
  if (speed || torque) j.SetMotor(motor);
  b = j.enableCollision();
  if (f.Read("enableCollision", b)) j.SetEnableCollision(b);
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<Rigidbody2D>("Rigidbody2D", ReadBody);
  registry.Register<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, FieldReader& f) {
    ReadCollider(c, f);
    Vec2 size = c.size();
    if (ReadSize(f, "size", size)) c.SetSize(size);
  });
  registry.Register<CircleCollider2D>("CircleCollider2D", [](CircleCollider2D& c, FieldReader& f) {
    ReadCollider(c, f);
    float radius = c.radius();
    // A radius of 0 passes, as only negative numbers and NaN are refused.
    if (ReadAtLeast(f, "radius", radius, 0)) c.SetRadius(radius);
  });
  registry.Register<CapsuleCollider2D>("CapsuleCollider2D", [](CapsuleCollider2D& c, FieldReader& f) {
    ReadCollider(c, f);
    Vec2 size = c.size();
    if (ReadSize(f, "size", size)) c.SetSize(size);
    CapsuleDirection2D direction = c.direction();
    if (f.ReadEnum("direction", direction,
                   {{"Vertical", CapsuleDirection2D::Vertical}, {"Horizontal", CapsuleDirection2D::Horizontal}}))
      c.SetDirection(direction);
  });
  registry.Register<PolygonCollider2D>("PolygonCollider2D", [](PolygonCollider2D& c, FieldReader& f) {
    ReadCollider(c, f);
    // Starts empty rather than from the current outline: a list in the content replaces all points
    // and is not merged with them.
    std::vector<Vec2> points;
    if (f.Read("points", points)) {
      if (points.size() < 3) f.Error("points", "expected at least 3 points");
      c.SetPoints(std::move(points));
    }
  });
  registry.Register<EdgeCollider2D>("EdgeCollider2D", [](EdgeCollider2D& c, FieldReader& f) {
    ReadCollider(c, f);
    // Here too the list replaces the whole chain, including the default segment from (-0.5, 0) to
    // (0.5, 0).
    std::vector<Vec2> points;
    if (f.Read("points", points)) {
      if (points.size() < 2) f.Error("points", "expected at least 2 points");
      c.SetPoints(std::move(points));
    }
  });
  registry.Register<HingeJoint2D>("HingeJoint2D", ReadHinge);
  registry.Register<PinJoint2D>("PinJoint2D", [](PinJoint2D& j, FieldReader& f) {
    bool b = j.enableCollision();
    if (f.Read("enableCollision", b)) j.SetEnableCollision(b);
  });
  registry.Register<AreaEffector2D>("AreaEffector2D", [](AreaEffector2D& a, FieldReader& f) {
    float v = a.forceAngle();
    if (f.Read("forceAngle", v)) a.SetForceAngle(v);
    v = a.forceMagnitude();
    if (f.Read("forceMagnitude", v)) a.SetForceMagnitude(v);
    bool b = a.useGlobalAngle();
    if (f.Read("useGlobalAngle", b)) a.SetUseGlobalAngle(b);
    // The mask travels as a signed int and is cast back bit for bit, so -1 in the content sets all
    // 32 bits.
    int mask = static_cast<int>(a.colliderMask());
    if (f.Read("colliderMask", mask)) a.SetColliderMask(static_cast<uint32_t>(mask));
  });
}

}  // namespace engine
