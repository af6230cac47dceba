#pragma once
// Private to engine/physics. The Box2D callbacks of a world: the contact filter (layer matrix),
// the contact listener and the destruction listener. None of them touches a body or calls game
// code: contacts are appended to an event list that the world delivers after the step (or, for
// contacts ended by a removal between steps, right after that removal).

#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Box2DBridge.h"

namespace engine {

struct ContactEvent {
  enum class Kind : uint8_t { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };

  Kind kind = Kind::CollisionEnter;
  ObjectId colliderA, colliderB;  // Collider2D of fixture A and B
  ObjectId bodyA, bodyB;          // their Rigidbody2D; null for static colliders
  Vec2 relativeVelocity;          // B's velocity minus A's when the contact began
  Vec2 normal;                    // from A towards B
  int pointCount = 0;
  Vec2 points[2];
  float separations[2] = {0, 0};
  float normalImpulses[2] = {0, 0};
  float tangentImpulses[2] = {0, 0};
};

class ContactRecorder final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
 public:
  // `layerMasks`: 32 masks, bit j of mask i set when layers i and j collide. Not owned.
  explicit ContactRecorder(const uint32_t* layerMasks) : layerMasks_(layerMasks) {}

  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;

  bool HasEvents() const { return !events_.empty(); }
  // The events recorded so far, in order; the recorder starts a fresh list.
  std::vector<ContactEvent> TakeEvents();

 private:
  const uint32_t* layerMasks_;
  std::vector<ContactEvent> events_;
  // Contacts that began since the last TakeEvents → their enter event, for PostSolve impulses.
  std::unordered_map<const b2Contact*, size_t> begun_;
};

// Calls OnCollisionEnter2D / OnCollisionExit2D / OnTriggerEnter2D / OnTriggerExit2D on the
// components of both sides of every event, in order: first the components of collider A's
// object (and of its body's object when that is another one), then those of B. Events whose
// collider has gone meanwhile are skipped; components being destroyed or on inactive objects
// get nothing.
void DeliverContactEvents(const std::vector<ContactEvent>& events);

}  // namespace engine
