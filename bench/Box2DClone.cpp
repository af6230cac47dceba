#include "bench/Box2DClone.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace bench {
namespace {

// The layer of the object whose collider made `fixture` (user data holds the collider's packed
// id: index in the low 32 bits, generation in the high ones); 0 for the engine's own fixtures.
int LayerOf(b2Fixture& fixture) {
  // A packed value of 0x0000000200000005 splits into index 5 and generation 2. An id that no
  // longer resolves, or resolves to something other than a collider, falls back to layer 0 below.
  const auto packed = static_cast<uint64_t>(fixture.GetUserData().pointer);
  if (packed == 0) return 0;
  const engine::ObjectId id{static_cast<uint32_t>(packed & 0xffffffffu), static_cast<uint32_t>(packed >> 32)};
  const auto* collider = dynamic_cast<const engine::Collider2D*>(engine::Object::Resolve(id));
  return collider ? collider->gameObject().layer() : 0;
}

// Reads the joint's present settings into a new definition whose ends are the copied bodies. The
// new joint belongs to `world`. A null result means the kind is not handled, and the caller counts
// it as skipped.
b2Joint* CloneJoint(b2World& world, b2Joint* j, b2Body* a, b2Body* b) {
  switch (j->GetType()) {
    case e_revoluteJoint: {
      auto* r = static_cast<b2RevoluteJoint*>(j);
      b2RevoluteJointDef def;
      def.bodyA = a;
      def.bodyB = b;
      def.localAnchorA = r->GetLocalAnchorA();
      def.localAnchorB = r->GetLocalAnchorB();
      // Copied instead of measured from the bodies: a joint now turned by 0.3 rad would otherwise
      // count that pose as zero, and its limits would shift by the same amount.
      def.referenceAngle = r->GetReferenceAngle();
      def.enableLimit = r->IsLimitEnabled();
      def.lowerAngle = r->GetLowerLimit();
      def.upperAngle = r->GetUpperLimit();
      def.enableMotor = r->IsMotorEnabled();
      def.motorSpeed = r->GetMotorSpeed();
      def.maxMotorTorque = r->GetMaxMotorTorque();
      def.collideConnected = r->GetCollideConnected();
      return world.CreateJoint(&def);
    }
    case e_weldJoint: {
      auto* w = static_cast<b2WeldJoint*>(j);
      b2WeldJointDef def;
      def.bodyA = a;
      def.bodyB = b;
      def.localAnchorA = w->GetLocalAnchorA();
      def.localAnchorB = w->GetLocalAnchorB();
      def.referenceAngle = w->GetReferenceAngle();
      def.stiffness = w->GetStiffness();
      def.damping = w->GetDamping();
      def.collideConnected = w->GetCollideConnected();
      return world.CreateJoint(&def);
    }
    case e_distanceJoint: {
      auto* d = static_cast<b2DistanceJoint*>(j);
      b2DistanceJointDef def;
      def.bodyA = a;
      def.bodyB = b;
      def.localAnchorA = d->GetLocalAnchorA();
      def.localAnchorB = d->GetLocalAnchorB();
      def.length = d->GetLength();
      def.minLength = d->GetMinLength();
      def.maxLength = d->GetMaxLength();
      def.stiffness = d->GetStiffness();
      def.damping = d->GetDamping();
      def.collideConnected = d->GetCollideConnected();
      return world.CreateJoint(&def);
    }
    default:
      return nullptr;
  }
}

}  // namespace

void ContactLog::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
  // Only the contacts that began this step: a short list, searched from its end.
  for (auto e = events_.rbegin(); e != events_.rend(); ++e) {
    if (e->contact != contact) continue;
    if (e->begin && impulse->count > 0) e->impulse = std::max(e->impulse, impulse->normalImpulses[0]);
    return;
  }
}

void Box2DClone::Step() {
  contacts->Clear();
  world->Step(0.02f, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
}

Box2DClone CloneWorld(engine::PhysicsWorld& physics) {
  b2World& source = physics.box2d();
  Box2DClone clone;
  clone.world = std::make_unique<b2World>(source.GetGravity());
  clone.contacts = std::make_unique<ContactLog>();
  b2World& world = *clone.world;
  world.SetContactListener(clone.contacts.get());
  world.SetAllowSleeping(source.GetAllowSleeping());
  world.SetWarmStarting(source.GetWarmStarting());
  world.SetContinuousPhysics(source.GetContinuousPhysics());
  world.SetSubStepping(source.GetSubStepping());

  // The layer matrix only needs folding into filter bits when it keeps some pair apart.
  bool matrixSplits = false;
  for (b2Body* b = source.GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
      matrixSplits |= physics.GetLayerCollisionMask(LayerOf(*f)) != engine::kAllLayers;

  // Box2D keeps its lists newest first; walking them in reverse keeps the creation order, so
  // that the clone's broadphase and solver meet the bodies in the same order as the game's.
  std::vector<b2Body*> bodies;
  for (b2Body* b = source.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
  std::unordered_map<const b2Body*, b2Body*> copies;
  for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
    b2Body* b = *it;
    b2BodyDef def;
    def.type = b->GetType();
    def.position = b->GetPosition();
    def.angle = b->GetAngle();
    def.linearVelocity = b->GetLinearVelocity();
    def.angularVelocity = b->GetAngularVelocity();
    def.linearDamping = b->GetLinearDamping();
    def.angularDamping = b->GetAngularDamping();
    def.allowSleep = b->IsSleepingAllowed();
    def.awake = b->IsAwake();
    def.fixedRotation = b->IsFixedRotation();
    def.bullet = b->IsBullet();
    def.enabled = b->IsEnabled();
    def.gravityScale = b->GetGravityScale();
    b2Body* copy = world.CreateBody(&def);
    copies[b] = copy;
    if (def.type == b2_kinematicBody) clone.kinematic.emplace_back(b, copy);
    ++clone.bodies;

    std::vector<b2Fixture*> fixtures;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
    for (auto f = fixtures.rbegin(); f != fixtures.rend(); ++f) {
      b2FixtureDef fd;
      fd.shape = (*f)->GetShape();
      fd.density = (*f)->GetDensity();
      fd.friction = (*f)->GetFriction();
      fd.restitution = (*f)->GetRestitution();
      fd.restitutionThreshold = (*f)->GetRestitutionThreshold();
      fd.isSensor = (*f)->IsSensor();
      fd.filter = (*f)->GetFilterData();
      if (matrixSplits) {
        const int layer = LayerOf(**f);
        if (layer < 16) {
          fd.filter.categoryBits = static_cast<uint16_t>(1u << layer);
          fd.filter.maskBits = static_cast<uint16_t>(physics.GetLayerCollisionMask(layer) & 0xffffu);
        } else {
          clone.layersFolded = false;
        }
      }
      copy->CreateFixture(&fd);
      ++clone.fixtures;
    }
    // The engine sets authored masses; the fixtures' densities alone would not give them.
    if (def.type == b2_dynamicBody) {
      b2MassData mass;
      b->GetMassData(&mass);
      copy->SetMassData(&mass);
    }
    // Creating fixtures and setting the mass wakes a body; put sleepers back to sleep.
    copy->SetAwake(def.awake);
  }

  std::vector<b2Joint*> joints;
  for (b2Joint* j = source.GetJointList(); j; j = j->GetNext()) joints.push_back(j);
  for (auto it = joints.rbegin(); it != joints.rend(); ++it) {
    b2Joint* j = *it;
    if (CloneJoint(world, j, copies.at(j->GetBodyA()), copies.at(j->GetBodyB())))
      ++clone.joints;
    else
      ++clone.skippedJoints;
  }
  return clone;
}

}  // namespace bench
