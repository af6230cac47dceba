#pragma once
// A bare Box2D world holding the same bodies as a level: the physics limit the game's step is
// compared with. Every body is copied with its type, pose, velocities, damping, sleep state and
// mass; every fixture through a b2FixtureDef with its shape, density, friction, restitution,
// sensor flag and filter; every joint with its anchors, reference angle, limits and motor. No
// contact filter and no user data: Box2D on its own, stepped as the engine steps it, doing only
// what any game on Box2D needs of it:
//   - kinematic bodies are driven by velocity (Drive), as a game moves its pan and its hand;
//   - a contact listener keeps the begin and end events of the step and the impulses of the
//     contacts that began, which the game needs for its collision events (ContactLog).
//
// The game's layer matrix decides contacts in its contact filter; the clone folds it into the
// fixtures' filter bits (layers 0-15), so that both worlds make the same contacts.

#include <box2d/box2d.h>

#include <memory>
#include <utility>
#include <vector>

namespace engine {
class PhysicsWorld;
}

namespace bench {

// The contact events of one step, as a bare game would keep them: begin and end, and the
// largest normal impulse of each contact that began (the strength of an impact).
class ContactLog final : public b2ContactListener {
 public:
  struct Event {
    b2Contact* contact;
    bool begin;
    float impulse;
  };
  void BeginContact(b2Contact* contact) override { events_.push_back({contact, true, 0}); }
  void EndContact(b2Contact* contact) override { events_.push_back({contact, false, 0}); }
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
  void Clear() { events_.clear(); }
  size_t size() const { return events_.size(); }

 private:
  std::vector<Event> events_;
};

struct Box2DClone {
  std::unique_ptr<b2World> world;
  std::unique_ptr<ContactLog> contacts;
  int bodies = 0, fixtures = 0, joints = 0;
  int skippedJoints = 0;  // kinds the clone does not know (none in the game today)
  bool layersFolded = true;  // false: a fixture's layer was above 15 and collides as authored
  // The kinematic bodies of the game's world and their copies, in the world's order.
  std::vector<std::pair<const b2Body*, b2Body*>> kinematic;

  // Sets the velocities a kinematic copy moves by during the next step (m/s, rad/s).
  static void Drive(b2Body& copy, b2Vec2 velocity, float angularVelocity) {
    copy.SetLinearVelocity(velocity);
    copy.SetAngularVelocity(angularVelocity);
  }
  // One step as the engine takes it: 0.02 s, 8 velocity and 3 position iterations; the contact
  // log starts afresh.
  void Step();
};

// Copies the simulation of `physics` as it stands now.
Box2DClone CloneWorld(engine::PhysicsWorld& physics);

}  // namespace bench
