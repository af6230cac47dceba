#pragma once
// The 2D physics of one engine, over Box2D. Game code does not create it: the first physics
// component that becomes active asks PhysicsWorld::Of(engine), which makes the world, plugs it
// into the frame loop and parks it on a persistent root object named "PhysicsWorld" (it lives
// until the engine goes away, across scene loads).
//
// Settings: gravity (0, -9.81) m/s², 8 velocity and 3 position iterations per step, one step per
// fixed step of the engine (0.02 s), Box2D's sleep (a body group at rest for 0.5 s sleeps),
// continuous collision against static geometry.
//
// One step, in the engine's fixed step after every FixedUpdate:
//   1. transforms are pushed to the simulation: a moved static collider or dynamic body jumps
//      to its transform; a kinematic body whose transform moved sweeps there over the step (so
//      joints drag and contacts push what it carries); pin anchors follow their objects;
//      area effectors add their forces;
//   2. Box2D steps; the contact listener only records begin/end and impulses;
//   3. dynamic and moving kinematic bodies write their pose to their transforms;
//   4. collision and trigger enter/exit notifications go to the components of both objects.
// Colliders and bodies removed between steps (destroyed, deactivated, disabled) end their
// contacts at once: the exit notifications are delivered at that moment, while both sides
// still exist.
//
// Layers: each collider uses its object's layer (0-31); two colliders meet only when the layer
// collision matrix lets their layers collide (all pairs by default).

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

class b2World;
class b2Body;

namespace engine {

class Engine;
class Collider2D;
class Rigidbody2D;
class Joint2D;
class AreaEffector2D;
class ContactRecorder;

class PhysicsWorld final : public FrameHooks {
 public:
  static constexpr float kDefaultGravityY = -9.81f;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  // The world of `engine`, made on first use. `engine` must be the current engine.
  static PhysicsWorld& Of(Engine& engine);
  static PhysicsWorld& Current();
  // The world of `engine` if it has one; never makes one.
  static PhysicsWorld* Find(const Engine& engine);

  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // ---- Settings
  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);
  // Whether queries report trigger colliders (default true).
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

  // ---- Layer collision matrix (symmetric)
  bool GetLayerCollision(int layerA, int layerB) const;
  void SetLayerCollision(int layerA, int layerB, bool collide);
  // The layers that `layer` collides with, as a mask.
  uint32_t GetLayerCollisionMask(int layer) const;
  void SetLayerCollisionMask(int layer, uint32_t mask);

  // ---- Queries. Results are in a fixed order for the same scene; the pointers are for
  // immediate use (keep a Ref<Collider2D> to hold on to one). Only active colliders count.
  // A box of `size` centred on `center`, turned by `angleDegrees`.
  std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                         uint32_t layerMask = kAllLayers);
  Collider2D* OverlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask = kAllLayers);
  std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask = kAllLayers);
  Collider2D* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = kAllLayers);
  // Colliders whose shape contains `point` (edges never do).
  std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers);
  Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
  // The first collider along the ray from `origin` in `direction` (any length) within
  // `distance` metres. A ray that starts inside a shape does not hit that shape.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = 1e6f, uint32_t layerMask = kAllLayers);

  // ---- Stepping
  // One step of `dt` seconds; the engine calls it once per fixed step. Tools that drive a
  // world by hand may call Simulate directly.
  void FixedStep(float dt) override { Simulate(dt); }
  void Simulate(float dt);
  // Pushes moved transforms of static colliders and non-kinematic bodies to the simulation now
  // (queries do it themselves).
  void SyncTransforms();
  uint64_t stepCount() const { return stepCount_; }
  // Bodies in the simulation, including the internal ones (static colliders, pin anchors).
  int bodyCount() const;
  int contactCount() const;
  // A fingerprint of the simulation: FNV-1a over the bit patterns of every body's position,
  // angle and velocities, in the world's body order. Two runs that agree on it agree on every
  // body; replays compare it second by second to find where they part.
  uint64_t StateHash() const;
  // The Box2D world itself, for tools that measure the simulation against Box2D on its own (the
  // benchmarks copy it). Game code goes through the components and must not change it here.
  b2World& box2d() { return *world_; }

 private:
  friend class PhysicsWorldHost;
  friend class ContactRecorder;
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class Joint2D;
  friend class HingeJoint2D;
  friend class PinJoint2D;
  friend class AreaEffector2D;

  explicit PhysicsWorld(Engine& engine);

  b2World& b2() { return *world_; }
  b2Body* groundBody() { return ground_; }

  // Components holding Box2D objects register for as long as they hold them.
  void Register(Rigidbody2D* body);
  void Unregister(Rigidbody2D* body);
  void Register(Collider2D* collider);
  void Unregister(Collider2D* collider);
  void Register(Joint2D* joint);
  void Unregister(Joint2D* joint);
  void Register(AreaEffector2D* effector);
  void Unregister(AreaEffector2D* effector);
  // An effector was enabled: its place in the order of application, which is that of the
  // latest enables.
  uint64_t EffectorEnabled();

  // Makes the joints that were waiting for a body (one was just made).
  void RetryPendingJoints();
  // Delivers the contact events recorded since the last delivery (exits caused by a removal).
  // Waits for the end of the step when called during one.
  void DeliverPendingEvents();
  // Forgets every component (the world is going away) and clears their Box2D pointers.
  void DetachAll();

  void PushTransforms(float dt, bool sweepKinematic);
  void ApplyEffectors();
  void PullTransforms();
  void RefilterAll();

  Engine& engine_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactRecorder> recorder_;
  b2Body* ground_ = nullptr;  // static, at the origin: the other end of joints to the world
  uint32_t layerMasks_[32];
  bool queriesHitTriggers_ = true;
  bool simulating_ = false;
  uint64_t stepCount_ = 0;
  float lastDt_ = 0.02f;

  // The components holding Box2D objects, in registration order. Each one unregisters before
  // it goes away (when disabled, or in its destructor), so the pointers here are always live.
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Joint2D*> joints_;
  std::vector<AreaEffector2D*> effectors_;  // sorted by enableOrder_ unless effectorsUnsorted_
  // Scratch of the step, kept to spare allocations: copies of the lists above (the syncs may
  // register or unregister while a list is walked) and PullTransforms' order (depth, body).
  std::vector<Rigidbody2D*> bodyScratch_;
  std::vector<Collider2D*> colliderScratch_;
  std::vector<Joint2D*> jointScratch_;
  std::vector<std::pair<int, Rigidbody2D*>> pullOrder_;
  uint64_t effectorEnables_ = 0;
  int enabledEffectors_ = 0;  // a step with none pushes nothing and skips them all
  bool effectorsUnsorted_ = false;
};

}  // namespace engine
