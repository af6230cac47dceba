#include "engine/physics/PhysicsWorld.h"

// Sections: ownership (Of / Find / the host object) · settings and layers · registration ·
// stepping · queries.

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using b2bridge::FromB2;
using b2bridge::ToB2;

// ============================================================================================
// Ownership. The world of an engine lives on a persistent root object kept first among the
// roots, so that the engine tears it down after every other object (their bodies go first).
// The object is how we learn that the engine is going away: there is one world per live host.

class PhysicsWorldHost final : public Component {
 public:
  explicit PhysicsWorldHost(std::unique_ptr<PhysicsWorld> world) : world_(std::move(world)) {}
  PhysicsWorld* world() const { return world_.get(); }

  // OnDestroy and the destructor both end in Shutdown; whichever comes second finds world_ empty
  // and does nothing.
  void OnDestroy() override { Shutdown(); }
  ~PhysicsWorldHost() override { Shutdown(); }

 private:
  // The order matters: the engine must stop calling the world before it goes, and the components
  // must drop their Box2D pointers before the b2World behind them is freed.
  void Shutdown() {
    if (!world_) return;
    world_->engine_.RemoveHooks(world_.get());
    world_->DetachAll();
    world_.reset();
  }

  std::unique_ptr<PhysicsWorld> world_;
};

namespace {

struct WorldEntry {
  // Only compared as a key, never dereferenced; the host Ref decides whether the entry still
  // counts.
  const Engine* engine;
  Ref<PhysicsWorldHost> host;
};
std::vector<WorldEntry>& Worlds() {
  static std::vector<WorldEntry> worlds;
  return worlds;
}

}  // namespace

PhysicsWorld* PhysicsWorld::Find(const Engine& engine) {
  auto& worlds = Worlds();
  // Dead entries go before the comparison, since a new engine could be allocated at the address of
  // an old one and would match its stale entry.
  std::erase_if(worlds, [](const WorldEntry& e) { return !e.host || !e.host->world(); });
  for (const WorldEntry& e : worlds)
    if (e.engine == &engine) return e.host->world();
  return nullptr;
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  if (PhysicsWorld* w = Find(engine)) return *w;
  if (&Engine::Current() != &engine)
    Log::Error("PhysicsWorld::Of: the engine is not the current one; its world is made in the current engine's scene");
  std::unique_ptr<PhysicsWorld> world(new PhysicsWorld(engine));
  // Taken before the unique_ptr moves into the host; the move hands over ownership but leaves the
  // world at the same address.
  PhysicsWorld* raw = world.get();
  GameObject* object = GameObject::Create("PhysicsWorld");
  GameObject::DontDestroyOnLoad(object);
  object->SetSiblingIndex(0);
  auto* host = object->AddComponent<PhysicsWorldHost>(std::move(world));
  engine.AddHooks(raw);
  Worlds().push_back({&engine, host});
  return *raw;
}

PhysicsWorld& PhysicsWorld::Current() { return Of(Engine::Current()); }

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), world_(std::make_unique<b2World>(b2Vec2(0.0f, kDefaultGravityY))) {
  // All bits set means that every pair of layers collides, and it starts the matrix off symmetric,
  // as both setters keep it.
  std::fill(std::begin(layerMasks_), std::end(layerMasks_), kAllLayers);
  recorder_ = std::make_unique<ContactRecorder>(layerMasks_);
  world_->SetContactListener(recorder_.get());
  world_->SetContactFilter(recorder_.get());
  world_->SetDestructionListener(recorder_.get());
  b2BodyDef def;
  def.type = b2_staticBody;
  ground_ = world_->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
  DetachAll();
  // Box2D calls no listener while it frees the world, but drop them anyway.
  world_->SetContactListener(nullptr);
  world_->SetDestructionListener(nullptr);
  world_.reset();
}

void PhysicsWorld::DetachAll() {
  for (Rigidbody2D* b : bodies_) b->Detach();
  for (Collider2D* c : colliders_) c->Detach();
  for (Joint2D* j : joints_) j->Detach();
  for (AreaEffector2D* a : effectors_) a->Detach();
  bodies_.clear();
  colliders_.clear();
  joints_.clear();
  effectors_.clear();
}

// ============================================================================================
// Settings and layers

Vec2 PhysicsWorld::gravity() const { return FromB2(world_->GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 g) {
  if (!b2bridge::IsFinite(g)) {
    Log::Error("PhysicsWorld: gravity must be finite");
    return;
  }
  world_->SetGravity(ToB2(g));
  // Box2D does not apply gravity to sleeping bodies, so a body at rest would ignore the new value
  // until something touched it.
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

namespace {
bool ValidLayer(int layer, const char* what) {
  if (layer >= 0 && layer < 32) return true;
  Log::Error(std::string("PhysicsWorld::") + what + ": layer " + std::to_string(layer) + " is outside 0-31");
  return false;
}
}  // namespace

// An index outside 0-31 quietly reads as not colliding, whereas the setters log an error and
// change nothing.
bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return ((layerMasks_[a] >> b) & 1u) != 0;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (!ValidLayer(a, "SetLayerCollision") || !ValidLayer(b, "SetLayerCollision")) return;
  // An unchanged pair returns early, because RefilterAll would wake every body that has fixtures.
  if (GetLayerCollision(a, b) == collide) return;
  // Both rows are written to keep the matrix symmetric: switching off the pair 3 and 5 clears bit
  // 5 in row 3 and bit 3 in row 5.
  if (collide) {
    layerMasks_[a] |= LayerBit(b);
    layerMasks_[b] |= LayerBit(a);
  } else {
    layerMasks_[a] &= ~LayerBit(b);
    layerMasks_[b] &= ~LayerBit(a);
  }
  RefilterAll();
}

uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const {
  return layer >= 0 && layer < 32 ? layerMasks_[layer] : 0u;
}

// Replaces the whole row and mirrors each bit into the other layer's row. With layer 2 and mask 5
// (bits 0 and 2), layer 2 then meets layer 0 and itself, and bit 2 is cleared in rows 1 and 3-31.
void PhysicsWorld::SetLayerCollisionMask(int layer, uint32_t mask) {
  if (!ValidLayer(layer, "SetLayerCollisionMask")) return;
  for (int other = 0; other < 32; ++other) {
    const bool collide = (mask & LayerBit(other)) != 0;
    if (collide) {
      layerMasks_[layer] |= LayerBit(other);
      layerMasks_[other] |= LayerBit(layer);
    } else {
      layerMasks_[layer] &= ~LayerBit(other);
      layerMasks_[other] &= ~LayerBit(layer);
    }
  }
  RefilterAll();
}

void PhysicsWorld::RefilterAll() {
  // Contacts that may no longer exist end at the next step; new pairs are found then too.
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    // Box2D skips updating a contact while neither body is awake, so a newly allowed pair at rest
    // would go unnoticed. Bodies without fixtures, such as the ground, are left alone.
    if (b->GetFixtureList()) b->SetAwake(true);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
  }
}

// ============================================================================================
// Registration

namespace {
template <class T>
void AddUnique(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
}  // namespace

void PhysicsWorld::Register(Rigidbody2D* body) { AddUnique(bodies_, body); }
void PhysicsWorld::Unregister(Rigidbody2D* body) { std::erase(bodies_, body); }
void PhysicsWorld::Register(Collider2D* collider) { AddUnique(colliders_, collider); }
void PhysicsWorld::Unregister(Collider2D* collider) { std::erase(colliders_, collider); }
void PhysicsWorld::Register(Joint2D* joint) { AddUnique(joints_, joint); }
void PhysicsWorld::Unregister(Joint2D* joint) { std::erase(joints_, joint); }
void PhysicsWorld::Register(AreaEffector2D* effector) { AddUnique(effectors_, effector); }
void PhysicsWorld::Unregister(AreaEffector2D* effector) { std::erase(effectors_, effector); }

uint64_t PhysicsWorld::EffectorEnabled() {
  effectorsUnsorted_ = true;
  return ++effectorEnables_;
}

int PhysicsWorld::bodyCount() const { return world_->GetBodyCount(); }

uint64_t PhysicsWorld::StateHash() const {
  uint64_t h = 1469598103934665603ull;
  // Feeds the four bytes low end first by shifting, so the machine's byte order does not matter:
  // 1.0f (0x3f800000) goes in as 00, 00, 80, 3f. Exact bits count, so 0.0f and -0.0f give
  // different hashes.
  const auto mix = [&h](float f) {
    const uint32_t bits = std::bit_cast<uint32_t>(f);
    for (int i = 0; i < 4; ++i) {
      h ^= (bits >> (8 * i)) & 0xffu;
      h *= 1099511628211ull;
    }
  };
  for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    const b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
    for (float f : {p.x, p.y, b->GetAngle(), v.x, v.y, b->GetAngularVelocity()}) mix(f);
  }
  return h;
}

int PhysicsWorld::contactCount() const {
  int n = 0;
  // Box2D also lists pairs whose bounding boxes overlap while the shapes are still apart; only
  // touching ones count.
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) n += c->IsTouching() ? 1 : 0;
  return n;
}

// ============================================================================================
// Stepping

void PhysicsWorld::DeliverPendingEvents() {
  // Nothing is lost by returning during a step: the events stay in the recorder, and Simulate and
  // SyncTransforms call this again at their end.
  if (simulating_ || !recorder_->HasEvents()) return;
  DeliverContactEvents(recorder_->TakeEvents());
}

namespace {
// A copy of a registry in `scratch`, for a loop whose calls may register or unregister: nothing
// is destroyed until the step is over, so every pointer stays good for the loop.
template <class T>
const std::vector<T*>& Copy(const std::vector<T*>& list, std::vector<T*>& scratch) {
  scratch.assign(list.begin(), list.end());
  return scratch;
}
}  // namespace

void PhysicsWorld::PushTransforms(float dt, bool sweepKinematic) {
  // Bodies first: colliders on children check their frame against the body's new pose, and
  // joints need both ends made.
  for (Rigidbody2D* b : Copy(bodies_, bodyScratch_)) b->SyncBeforeStep(dt, sweepKinematic);
  for (Collider2D* c : Copy(colliders_, colliderScratch_)) c->Sync();
}

void PhysicsWorld::RetryPendingJoints() {
  // A copy of its own: the step's scratch may be in use (this runs whenever a body is made).
  const std::vector<Joint2D*> joints = joints_;
  for (Joint2D* j : joints)
    if (!j->isConnected()) j->TryCreate();
}

void PhysicsWorld::SyncTransforms() {
  // Restored rather than cleared, so that a sync made in the middle of a step does not end the
  // hold on event delivery.
  const bool wasSimulating = simulating_;
  simulating_ = true;
  // No step follows, so kinematic bodies are not asked to sweep.
  PushTransforms(lastDt_, false);
  simulating_ = wasSimulating;
  DeliverPendingEvents();
}

void PhysicsWorld::PullTransforms() {
  // Parents before children, so that a nested body's world pose is written last. Bodies are
  // rarely nested: most steps find the order already sorted.
  std::vector<std::pair<int, Rigidbody2D*>>& order = pullOrder_;
  order.clear();
  for (Rigidbody2D* b : bodies_) {
    int depth = 0;
    for (const GameObject* o = b->gameObject().parent(); o; o = o->parent()) ++depth;
    order.emplace_back(depth, b);
  }
  const auto shallower = [](const auto& x, const auto& y) { return x.first < y.first; };
  if (!std::is_sorted(order.begin(), order.end(), shallower)) std::stable_sort(order.begin(), order.end(), shallower);
  ParentFrameCache frames;
  for (const auto& [depth, b] : order) b->SyncAfterStep(frames);
}

void PhysicsWorld::ApplyEffectors() {
  if (enabledEffectors_ == 0) return;
  if (effectorsUnsorted_) {
    const auto earlier = [](const AreaEffector2D* x, const AreaEffector2D* y) { return x->enableOrder_ < y->enableOrder_; };
    std::stable_sort(effectors_.begin(), effectors_.end(), earlier);
    effectorsUnsorted_ = false;
  }
  // Apply runs no game code and registers nothing.
  for (AreaEffector2D* a : effectors_) a->Apply();
}

void PhysicsWorld::Simulate(float dt) {
  if (!(dt > 0) || !std::isfinite(dt)) return;
  lastDt_ = dt;
  simulating_ = true;

  PushTransforms(dt, true);
  const std::vector<Joint2D*>& joints = Copy(joints_, jointScratch_);
  for (Joint2D* j : joints) {
    j->TryCreate(/*report=*/true);
    j->BeforeStep(dt);
  }
  ApplyEffectors();

  world_->Step(dt, kVelocityIterations, kPositionIterations);
  ++stepCount_;

  for (Joint2D* j : joints) j->AfterStep();
  PullTransforms();

  simulating_ = false;
  DeliverPendingEvents();
}

// ============================================================================================
// Queries

namespace {

// Gathers fixtures whose bounding boxes meet the queried box; returning true keeps the search
// going. These are only candidates, and the callers test the real shapes.
class FixtureCollector final : public b2QueryCallback {
 public:
  explicit FixtureCollector(std::vector<b2Fixture*>& out) : out_(out) {}
  bool ReportFixture(b2Fixture* fixture) override {
    out_.push_back(fixture);
    return true;
  }

 private:
  std::vector<b2Fixture*>& out_;
};

// Collider of a fixture if it passes the mask and trigger settings.
Collider2D* Accept(b2Fixture* f, uint32_t mask, bool hitTriggers) {
  if (f->IsSensor() && !hitTriggers) return nullptr;
  Collider2D* c = b2bridge::Owner<Collider2D>(f->GetUserData().pointer);
  // A layer outside 0-31 has an empty LayerBit, so such a collider passes no mask.
  if (!c || (LayerBit(c->gameObject().layer()) & mask) == 0) return nullptr;
  return c;
}

void AddOnce(std::vector<Collider2D*>& out, Collider2D* c) {
  // One collider can turn up through several fixtures or children; it keeps the place where it was
  // first found.
  if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

std::vector<Collider2D*> OverlapShape(b2World& world, const b2Shape& shape, uint32_t mask, bool hitTriggers) {
  // The query shape is already in world coordinates, so it gets the identity transform while each
  // fixture uses its body's.
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  shape.ComputeAABB(&box, identity, 0);
  std::vector<b2Fixture*> candidates;
  FixtureCollector collector(candidates);
  world.QueryAABB(&collector, box);
  std::vector<Collider2D*> out;
  for (b2Fixture* f : candidates) {
    Collider2D* c = Accept(f, mask, hitTriggers);
    if (!c) continue;
    const b2Transform& xf = f->GetBody()->GetTransform();
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      if (b2TestOverlap(&shape, 0, f->GetShape(), child, identity, xf)) {
        AddOnce(out, c);
        break;
      }
    }
  }
  return out;
}

}  // namespace

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask) {
  if (!b2bridge::IsFinite(center) || !b2bridge::IsFinite(size) || !std::isfinite(angleDegrees)) return {};
  SyncTransforms();
  // A box needs some extent for the overlap test; a zero size is a (tiny) box all the same.
  const float hx = std::max(std::fabs(size.x) * 0.5f, 1e-4f);
  const float hy = std::max(std::fabs(size.y) * 0.5f, 1e-4f);
  b2PolygonShape box;
  box.SetAsBox(hx, hy, ToB2(center), angleDegrees * kDeg2Rad);
  return OverlapShape(*world_, box, layerMask, queriesHitTriggers_);
}

Collider2D* PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask) {
  auto all = OverlapBoxAll(center, size, angleDegrees, layerMask);
  // The first one found, which need not be the nearest; the circle and point versions choose the
  // same way.
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask) {
  if (!b2bridge::IsFinite(center) || !std::isfinite(radius)) return {};
  SyncTransforms();
  b2CircleShape circle;
  circle.m_p = ToB2(center);
  circle.m_radius = std::max(std::fabs(radius), 1e-4f);
  return OverlapShape(*world_, circle, layerMask, queriesHitTriggers_);
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) {
  auto all = OverlapCircleAll(center, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point, uint32_t layerMask) {
  if (!b2bridge::IsFinite(point)) return {};
  SyncTransforms();
  const b2Vec2 p = ToB2(point);
  b2AABB box;
  // A box of 0.1 mm to each side only finds candidates; TestPoint below decides with the exact
  // point.
  box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
  std::vector<b2Fixture*> candidates;
  FixtureCollector collector(candidates);
  world_->QueryAABB(&collector, box);
  std::vector<Collider2D*> out;
  for (b2Fixture* f : candidates)
    if (Collider2D* c = Accept(f, layerMask, queriesHitTriggers_); c && f->TestPoint(p)) AddOnce(out, c);
  return out;
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  RaycastHit2D hit;
  const Vec2 dir = direction.Normalized();
  if (!b2bridge::IsFinite(origin) || !std::isfinite(distance) || distance <= 0 || dir == Vec2{}) return hit;
  SyncTransforms();

  class Closest final : public b2RayCastCallback {
   public:
    Closest(uint32_t mask, bool triggers) : mask_(mask), triggers_(triggers) {}
    // Box2D reports fixtures in no particular order, and the returned fraction shortens the ray.
    // After a hit at 0.8 and then one at 0.3, a fixture at 0.5 is no longer reported, so the last
    // hit stored is the closest.
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider2D* c = Accept(f, mask_, triggers_);
      if (!c) return -1.0f;  // ignore this fixture, go on
      collider = c;
      hitPoint = point;
      hitNormal = normal;
      hitFraction = fraction;
      return fraction;  // only closer hits from now on
    }
    Collider2D* collider = nullptr;
    b2Vec2 hitPoint, hitNormal;
    float hitFraction = 1;

   private:
    uint32_t mask_;
    bool triggers_;
  } closest(layerMask, queriesHitTriggers_);

  const Vec2 end = origin + dir * distance;
  world_->RayCast(&closest, ToB2(origin), ToB2(end));
  if (!closest.collider) return hit;
  hit.collider = closest.collider;
  hit.point = FromB2(closest.hitPoint);
  hit.normal = FromB2(closest.hitNormal);
  hit.fraction = closest.hitFraction;
  // The direction was normalized, so the ray is exactly `distance` long: fraction 0.25 of a 10 m
  // ray is 2.5 m.
  hit.distance = closest.hitFraction * distance;
  return hit;
}

}  // namespace engine
