#pragma once
// A bare Box2D world holding the same bodies as a level: the physics limit the game's frame is
// compared with. Every body is copied with its type, pose, velocities, damping, sleep state and
// mass; every fixture through a b2FixtureDef with its shape, density, friction, restitution,
// sensor flag and filter; every joint with its anchors, reference angle, limits and motor. No
// listener, no contact filter, no user data: Box2D on its own, stepped as the engine steps it.
//
// The game's layer matrix decides contacts in its contact filter; the clone folds it into the
// fixtures' filter bits (layers 0-15), so that both worlds make the same contacts.

#include <box2d/box2d.h>

#include <memory>

namespace engine {
class PhysicsWorld;
}

namespace bench {

struct Box2DClone {
  std::unique_ptr<b2World> world;
  int bodies = 0, fixtures = 0, joints = 0;
  int skippedJoints = 0;  // kinds the clone does not know (none in the game today)
  bool layersFolded = true;  // false: a fixture's layer was above 15 and collides as authored

  // One step as the engine takes it: 0.02 s, 8 velocity and 3 position iterations.
  void Step();
};

// Copies the simulation of `physics` as it stands now.
Box2DClone CloneWorld(engine::PhysicsWorld& physics);

}  // namespace bench
