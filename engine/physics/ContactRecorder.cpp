/*
 * Records contacts as Box2D reports them and turns them into component callbacks afterwards.
 * During a step Box2D calls BeginContact, PostSolve and EndContact with its world locked, when
 * bodies and fixtures must not be created or destroyed, so these store only plain values and
 * object ids. TakeEvents then hands the list over and DeliverContactEvents resolves the ids, some
 * of which may name objects destroyed in the meantime. Until TakeEvents, begun_ maps a contact to
 * the index of its enter event, so that PostSolve can add the impulses.
 */
#include "engine/physics/ContactRecorder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using b2bridge::FromB2;
using b2bridge::Owner;
using b2bridge::Unpack;

namespace {

// A fixture without a live owner counts as layer 0.
int LayerOf(b2Fixture* fixture) {
  const Collider2D* c = Owner<Collider2D>(fixture->GetUserData().pointer);
  return c ? c->gameObject().layer() : 0;
}

ContactEvent MakeEvent(b2Contact* contact, bool begin) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  // One sensor is enough to make it a trigger contact for both sides.
  const bool trigger = fa->IsSensor() || fb->IsSensor();
  ContactEvent e;
  if (trigger) {
    e.kind = begin ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::TriggerExit;
  } else {
    e.kind = begin ? ContactEvent::Kind::CollisionEnter : ContactEvent::Kind::CollisionExit;
  }
  e.colliderA = Unpack(fa->GetUserData().pointer);
  e.colliderB = Unpack(fb->GetUserData().pointer);
  e.bodyA = Unpack(fa->GetBody()->GetUserData().pointer);
  e.bodyB = Unpack(fb->GetBody()->GetUserData().pointer);
  return e;
}

}  // namespace

// Tests bit b in row a: layers 3 and 5 collide when bit 5 of layerMasks_[3] is set. Box2D picks
// which fixture is A, so both rows must agree.
bool ContactRecorder::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const int a = LayerOf(fixtureA);
  const int b = LayerOf(fixtureB);
  return ((layerMasks_[a] >> b) & 1u) != 0;
}

// Contacts are between fixtures, so a collider of several pieces records an event for each piece
// that touches.
void ContactRecorder::BeginContact(b2Contact* contact) {
  ContactEvent e = MakeEvent(contact, true);
  const b2Body* ba = contact->GetFixtureA()->GetBody();
  const b2Body* bb = contact->GetFixtureB()->GetBody();
  if (e.kind == ContactEvent::Kind::CollisionEnter) {
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    e.pointCount = std::min(contact->GetManifold()->pointCount, 2);
    e.normal = FromB2(world.normal);
    for (int i = 0; i < e.pointCount; ++i) {
      e.points[i] = FromB2(world.points[i]);
      e.separations[i] = world.separations[i];
    }
  }
  // Trigger events have no points, so the centre of body B stands in. The velocities include the
  // spin at that point, and the difference is B minus A.
  const b2Vec2 at = e.pointCount > 0 ? b2bridge::ToB2(e.points[0]) : bb->GetWorldCenter();
  e.relativeVelocity = FromB2(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
  // An index, since a pointer would dangle when the vector grows.
  begun_[contact] = events_.size();
  events_.push_back(e);
}

void ContactRecorder::EndContact(b2Contact* contact) {
  // Box2D may reuse the contact's memory, and a stale entry would credit a new contact's impulses
  // to the old event.
  begun_.erase(contact);
  events_.push_back(MakeEvent(contact, false));
}

void ContactRecorder::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
  // A contact may be solved twice in its first step (the regular solve and a time-of-impact
  // sub-step); the larger impulse is the one of the impact.
  auto it = begun_.find(contact);
  // Only contacts begun since the last TakeEvents are listed; lasting ones are solved again in
  // later steps and ignored here.
  if (it == begun_.end()) return;
  ContactEvent& e = events_[it->second];
  const int n = std::min({impulse->count, e.pointCount, 2});
  for (int i = 0; i < n; ++i) {
    if (impulse->normalImpulses[i] > e.normalImpulses[i]) {
      e.normalImpulses[i] = impulse->normalImpulses[i];
      e.tangentImpulses[i] = impulse->tangentImpulses[i];
    }
  }
}

void ContactRecorder::SayGoodbye(b2Joint* joint) {
  if (Joint2D* j = Owner<Joint2D>(joint->GetUserData().pointer)) j->ForgetJoint(joint);
}

// Called for fixtures that go down with their body; the collider must drop its pointer before it
// dangles.
void ContactRecorder::SayGoodbye(b2Fixture* fixture) {
  if (Collider2D* c = Owner<Collider2D>(fixture->GetUserData().pointer)) c->ForgetFixture(fixture);
}

std::vector<ContactEvent> ContactRecorder::TakeEvents() {
  // The indices point into events_, so both must be emptied together.
  begun_.clear();
  std::vector<ContactEvent> out;
  out.swap(events_);
  return out;
}

namespace {

// Components that hear about contacts of `collider`: those of its object and, when its body is
// on a parent, those of the body's object. Collected as ids first: handlers may add or destroy
// components while we call them.
void CollectReceivers(Collider2D& collider, ObjectId bodyId, std::vector<ObjectId>& out) {
  out.clear();
  for (const auto& c : collider.gameObject().components()) out.push_back(c->Id());
  auto* body = static_cast<Rigidbody2D*>(Object::Resolve(bodyId));
  if (body && &body->gameObject() != &collider.gameObject())
    for (const auto& c : body->gameObject().components()) out.push_back(c->Id());
}

Component* LiveReceiver(ObjectId id) {
  auto* c = static_cast<Component*>(Object::Resolve(id));
  // Only the object's activity counts here: a disabled component on an active object is still
  // returned.
  if (!c || c->IsDestroying() || !c->gameObject().activeInHierarchy()) return nullptr;
  return c;
}

Collision2D MakeCollision(const ContactEvent& e, bool forA) {
  Collision2D c;
  const ObjectId self = forA ? e.colliderA : e.colliderB;
  const ObjectId other = forA ? e.colliderB : e.colliderA;
  auto* otherCollider = static_cast<Collider2D*>(Object::Resolve(other));
  c.collider = otherCollider;
  c.gameObject = otherCollider ? &otherCollider->gameObject() : nullptr;
  c.otherCollider = static_cast<Collider2D*>(Object::Resolve(self));
  c.rigidbody = static_cast<Rigidbody2D*>(Object::Resolve(forA ? e.bodyB : e.bodyA));
  c.otherRigidbody = static_cast<Rigidbody2D*>(Object::Resolve(forA ? e.bodyA : e.bodyB));
  c.relativeVelocity = forA ? e.relativeVelocity : -e.relativeVelocity;
  const bool enter = e.kind == ContactEvent::Kind::CollisionEnter;
  c.contactCount = enter ? e.pointCount : 0;
  for (int i = 0; i < c.contactCount; ++i) {
    ContactPoint2D& p = c.contacts[static_cast<size_t>(i)];
    p.point = e.points[i];
    // Box2D's normal points from A to B; each side gets it pointing from the other collider
    // towards itself. For a crate B resting on a floor A it is (0, 1), and the floor receives (0,
    // -1).
    p.normal = forA ? -e.normal : e.normal;
    p.separation = e.separations[i];
    p.normalImpulse = e.normalImpulses[i];
    p.tangentImpulse = e.tangentImpulses[i];
  }
  return c;
}

void DeliverSide(const ContactEvent& e, bool forA, std::vector<ObjectId>& receivers) {
  const ObjectId selfId = forA ? e.colliderA : e.colliderB;
  const ObjectId otherId = forA ? e.colliderB : e.colliderA;
  auto* self = static_cast<Collider2D*>(Object::Resolve(selfId));
  // If either collider is gone, nobody on this side is told.
  if (!self || !Object::Resolve(otherId)) return;
  CollectReceivers(*self, forA ? e.bodyA : e.bodyB, receivers);
  const bool trigger = e.kind == ContactEvent::Kind::TriggerEnter || e.kind == ContactEvent::Kind::TriggerExit;
  const Collision2D collision = trigger ? Collision2D{} : MakeCollision(e, forA);
  for (ObjectId id : receivers) {
    Component* r = LiveReceiver(id);
    if (!r) continue;
    // An earlier handler may have destroyed the other side at once.
    auto* other = static_cast<Collider2D*>(Object::Resolve(otherId));
    if (!other) return;
    switch (e.kind) {
      case ContactEvent::Kind::CollisionEnter: r->OnCollisionEnter2D(collision); break;
      case ContactEvent::Kind::CollisionExit: r->OnCollisionExit2D(collision); break;
      case ContactEvent::Kind::TriggerEnter: r->OnTriggerEnter2D(*other); break;
      case ContactEvent::Kind::TriggerExit: r->OnTriggerExit2D(*other); break;
    }
  }
}

}  // namespace

void DeliverContactEvents(const std::vector<ContactEvent>& events) {
  // One buffer serves all events; CollectReceivers clears it each time.
  std::vector<ObjectId> receivers;
  for (const ContactEvent& e : events) {
    DeliverSide(e, true, receivers);
    DeliverSide(e, false, receivers);
  }
}

}  // namespace engine
