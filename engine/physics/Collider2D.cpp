#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using b2bridge::FromB2;
using b2bridge::IsFinite;
using b2bridge::ToB2;

namespace {

// Below these a piece is too small for Box2D to handle (it would refuse it outright); such
// pieces are left out. Metres and square metres.
constexpr float kMinRadius = 1e-4f;
constexpr float kMinArea = 1e-5f;

bool SameFrame(const Affine2& x, const Affine2& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

using B2Shape = std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape>;

// A Box2D shape for a piece, or nothing when the piece is degenerate.
std::optional<B2Shape> ToB2Shape(const ShapePiece2D& piece) {
  switch (piece.kind) {
    case ShapePiece2D::Kind::Circle: {
      if (!IsFinite(piece.center) || !std::isfinite(piece.radius) || piece.radius < kMinRadius) return std::nullopt;
      b2CircleShape circle;
      circle.m_p = ToB2(piece.center);
      circle.m_radius = piece.radius;
      return circle;
    }
    case ShapePiece2D::Kind::Polygon: {
      // Weld points closer than Box2D's slop, as its hull would; then require a real area so
      // that Box2D accepts the polygon.
      std::vector<b2Vec2> points;
      for (Vec2 p : piece.points) {
        if (!IsFinite(p)) return std::nullopt;
        const b2Vec2 v = ToB2(p);
        bool unique = true;
        for (const b2Vec2& q : points) unique = unique && b2DistanceSquared(v, q) > b2_linearSlop * b2_linearSlop;
        if (unique) points.push_back(v);
      }
      // With the usual slop of 0.005 m, a box of 1 by 0.004 m has two corners welded away above;
      // the 2 points left enclose nothing, so the piece is dropped.
      if (points.size() < 3 || points.size() > static_cast<size_t>(b2_maxPolygonVertices)) return std::nullopt;
      float area = 0;
      // The fan of triangles from the first point sums to twice the signed area, hence the half
      // below; a unit square gives 1 + 1 = 2.
      for (size_t i = 1; i + 1 < points.size(); ++i)
        area += Cross(FromB2(points[i] - points[0]), FromB2(points[i + 1] - points[0]));
      if (std::fabs(area) * 0.5f < kMinArea) return std::nullopt;
      b2PolygonShape polygon;
      polygon.Set(points.data(), static_cast<int32>(points.size()));
      return polygon;
    }
    case ShapePiece2D::Kind::Segment: {
      if (piece.points.size() != 2 || !IsFinite(piece.points[0]) || !IsFinite(piece.points[1])) return std::nullopt;
      const b2Vec2 a = ToB2(piece.points[0]), b = ToB2(piece.points[1]);
      if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) return std::nullopt;
      b2EdgeShape edge;
      edge.SetTwoSided(a, b);
      return edge;
    }
  }
  return std::nullopt;
}

}  // namespace

Collider2D::~Collider2D() {
  if (!world_) return;
  DestroyFixtures();
  world_->Unregister(this);
}

void Collider2D::AddPolygon(const Affine2& toBody, const std::vector<Vec2>& local, std::vector<ShapePiece2D>& out) {
  ShapePiece2D piece;
  piece.kind = ShapePiece2D::Kind::Polygon;
  piece.points.reserve(local.size());
  for (Vec2 p : local) piece.points.push_back(toBody.Apply(p));
  // A negative determinant means the map mirrors, as with scale (-1, 1), which turns the order
  // clockwise; reversing restores it.
  if (toBody.a * toBody.d - toBody.b * toBody.c < 0) std::reverse(piece.points.begin(), piece.points.end());
  out.push_back(std::move(piece));
}

// ---- Settings

void Collider2D::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  // Rebuilt rather than switched, so that every enter is matched by an exit of the same kind.
  ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset_ == offset) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetMaterial(PhysicsMaterial2D material) {
  material.friction = std::max(0.0f, material.friction);
  material.bounciness = std::clamp(material.bounciness, 0.0f, 1.0f);
  material_ = material;
  for (b2Fixture* f : fixtures_) {
    f->SetFriction(material.friction);
    f->SetRestitution(material.bounciness);
    // Box2D stores the mixed friction and restitution in each contact when it is made, so contacts
    // that already exist must be reset to feel the new material.
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
      if (e->contact->GetFixtureA() != f && e->contact->GetFixtureB() != f) continue;
      e->contact->ResetFriction();
      e->contact->ResetRestitution();
    }
  }
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody2D>(); }

// ---- Contacts and points

int Collider2D::GetContacts(std::vector<Collider2D*>& out) const {
  // Duplicates are looked for only from here on: what the caller already had in `out` is neither
  // checked nor counted.
  const size_t start = out.size();
  for (b2Fixture* f : fixtures_) {
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
      b2Contact* c = e->contact;
      if (!c->IsTouching()) continue;
      b2Fixture* other = c->GetFixtureA() == f ? c->GetFixtureB() : c->GetFixtureB() == f ? c->GetFixtureA() : nullptr;
      if (!other) continue;
      Collider2D* collider = b2bridge::Owner<Collider2D>(other->GetUserData().pointer);
      if (!collider || collider == this) continue;
      if (std::find(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), collider) == out.end())
        out.push_back(collider);
    }
  }
  return static_cast<int>(out.size() - start);
}

int Collider2D::GetContactCount() const {
  std::vector<Collider2D*> contacts;
  return GetContacts(contacts);
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  std::vector<Collider2D*> contacts;
  GetContacts(contacts);
  return std::find(contacts.begin(), contacts.end(), &other) != contacts.end();
}

bool Collider2D::IsTouchingLayers(uint32_t layerMask) const {
  std::vector<Collider2D*> contacts;
  GetContacts(contacts);
  return std::any_of(contacts.begin(), contacts.end(),
                     [&](const Collider2D* c) { return (LayerBit(c->gameObject().layer()) & layerMask) != 0; });
}

// Tests each piece by itself. Box2D's edge shapes contain no point, so a collider made of segments
// answers false.
bool Collider2D::OverlapPoint(Vec2 point) const {
  const b2Vec2 p = ToB2(point);
  return std::any_of(fixtures_.begin(), fixtures_.end(), [&](const b2Fixture* f) { return f->TestPoint(p); });
}

// ---- Lifecycle

bool Collider2D::wanted() const {
  // Checks for destruction as well, so that a Rebuild during teardown removes the fixtures without
  // making new ones.
  return isActiveAndEnabled() && !IsDestroying() && !gameObject().IsDestroying();
}

void Collider2D::OnEnable() {
  world_ = &PhysicsWorld::Of(Engine::Current());
  world_->Register(this);
  CreateFixtures();
}

void Collider2D::OnDisable() {
  if (!world_) return;
  // Kept in a local because world_ is cleared before the events go out: handlers then see a
  // collider that is fully out of the simulation.
  PhysicsWorld* world = world_;
  DestroyFixtures();
  world->Unregister(this);
  world_ = nullptr;
  world->DeliverPendingEvents();
}

void Collider2D::ShapeChanged() {
  // While nothing is built the new value just waits in its field; CreateFixtures reads it later.
  if (world_ && built_) Rebuild();
}

void Collider2D::Rebuild() {
  if (!world_) return;
  DestroyFixtures();
  if (wanted()) CreateFixtures();
  // Destroying touching fixtures recorded exits. They go out only now, with the new fixtures in
  // place, so a handler may change the collider again.
  world_->DeliverPendingEvents();
}

Affine2 Collider2D::FrameTo(const Rigidbody2D* body) const {
  if (!body || &body->gameObject() == &gameObject()) {
    const Vec3 s = transform().lossyScale();
    return {s.x, 0, 0, s.y, 0, 0};
  }
  Affine2 chain;
  // Walks up to the body, putting each parent's transform on the left so that the child's applies
  // first; the body's own scale comes last. A child at local (1, 0) under a body of scale 2 ends
  // at (2, 0).
  for (const GameObject* o = &gameObject(); o && o != &body->gameObject(); o = o->parent()) {
    const Transform& t = o->transform();
    chain = Affine2::TRS(t.localPosition().xy(), t.localRotation(), {t.localScale().x, t.localScale().y}) * chain;
  }
  const Vec3 s = body->transform().lossyScale();
  return Affine2{s.x, 0, 0, s.y, 0, 0} * chain;
}

void Collider2D::CreateFixtures() {
  // Set even if no fixture results, so that Sync does not try to build an empty shape again at
  // each call.
  built_ = true;
  Rigidbody2D* rb = attachedRigidbody();
  builtBody_ = rb;
  builtLayer_ = gameObject().layer();
  builtB2_ = nullptr;
  builtFrame_ = FrameTo(rb);
  // A body that is not made yet builds us when it is (Rigidbody2D::AdoptColliders).
  if (rb && !rb->body_) return;
  // Recorded before the return for an empty shape too, or Sync would find a different body and
  // rebuild every time.
  builtB2_ = rb ? rb->body_ : nullptr;

  std::vector<ShapePiece2D> pieces;
  BuildShapes(builtFrame_, pieces);
  std::vector<B2Shape> shapes;
  for (const ShapePiece2D& piece : pieces)
    if (auto shape = ToB2Shape(piece)) shapes.push_back(*shape);
  if (shapes.empty()) {
    // A shape that is not given yet (a polygon without points) is not worth a warning.
    if (!pieces.empty() && !warnedEmpty_) {
      Log::Warning("collider on '" + name() + "' has no size; it takes no part in the simulation");
      warnedEmpty_ = true;
    }
    return;
  }

  b2Body* target = nullptr;
  if (rb) {
    target = rb->body_;
  } else {
    staticPosition_ = transform().position().xy();
    staticRotation_ = transform().rotation();
    b2BodyDef def;
    def.type = b2_staticBody;
    // Box2D asserts on a pose that is not finite. The bad value stays in the static fields, so the
    // first finite pose differs from it and Sync moves the body there.
    if (IsFinite(staticPosition_) && std::isfinite(staticRotation_)) {
      def.position = ToB2(staticPosition_);
      def.angle = staticRotation_ * kDeg2Rad;
    } else {
      Log::Error("collider on '" + name() + "': the object's position or rotation is not finite; placed at the origin");
    }
    staticBody_ = world_->b2().CreateBody(&def);
    target = staticBody_;
  }
  builtB2_ = target;
  for (const B2Shape& shape : shapes) {
    b2FixtureDef def;
    // CreateFixture clones the shape, so a pointer into the local vector is enough.
    def.shape = std::visit([](const auto& s) -> const b2Shape* { return &s; }, shape);
    // Mass comes from the body's authored value (Rigidbody2D::UpdateMass), not from density.
    def.density = 0;
    def.friction = material_.friction;
    def.restitution = material_.bounciness;
    def.isSensor = isTrigger_;
    def.userData.pointer = b2bridge::Pack(Id());
    fixtures_.push_back(target->CreateFixture(&def));
  }
  if (rb) rb->UpdateMass();
}

void Collider2D::DestroyFixtures() {
  if (world_) {
    // (Box2D wakes the bodies of touching contacts it destroys with the fixtures.)
    if (staticBody_) {
      world_->b2().DestroyBody(staticBody_);  // says goodbye to each fixture
      staticBody_ = nullptr;
    }
    for (b2Fixture* f : fixtures_) f->GetBody()->DestroyFixture(f);
  }
  fixtures_.clear();
  Rigidbody2D* rb = builtBody_.Get();
  if (rb && rb->body_ && rb->body_ == builtB2_) rb->UpdateMass();
  built_ = false;
  builtB2_ = nullptr;
  syncedStamp_ = 0;
}

void Collider2D::ForgetFixture(b2Fixture* fixture) { std::erase(fixtures_, fixture); }

void Collider2D::Detach() {
  fixtures_.clear();
  staticBody_ = nullptr;
  built_ = false;
  builtB2_ = nullptr;
  syncedStamp_ = 0;
  world_ = nullptr;
}

void Collider2D::Sync() {
  if (!wanted()) return;
  // Most colliders stand still on their body from one step to the next (the body moves, the
  // shape on it does not): then only the layer can have changed.
  const bool unchanged = built_ && syncedStamp_ != 0 && transform().ChainStamp(syncedBodyFrame_) == syncedStamp_ &&
                         (!syncedBody_ || syncedBody_->body_ == builtB2_);
  if (unchanged) {
    SyncLayer();
    return;
  }
  SyncShape();
  syncedBody_ = built_ ? builtBody_.Get() : nullptr;
  syncedBodyFrame_ = syncedBody_ ? &syncedBody_->transform() : nullptr;
  syncedStamp_ = built_ ? transform().ChainStamp(syncedBodyFrame_) : 0;
}

void Collider2D::SyncLayer() {
  const int layer = gameObject().layer();
  if (layer == builtLayer_) return;
  builtLayer_ = layer;
  for (b2Fixture* f : fixtures_) {
    b2bridge::WakeAround(f);
    f->Refilter();
  }
}

void Collider2D::SyncShape() {
  Rigidbody2D* rb = attachedRigidbody();
  if (!built_ || rb != builtBody_.Get() || (rb && rb->body_ != builtB2_)) {
    Rebuild();
    return;
  }
  if (!SameFrame(FrameTo(rb), builtFrame_)) {
    Rebuild();
    return;
  }
  SyncLayer();
  if (staticBody_) {
    const Vec2 p = transform().position().xy();
    const float r = transform().rotation();
    if ((p != staticPosition_ || r != staticRotation_) && IsFinite(p) && std::isfinite(r)) {
      staticPosition_ = p;
      staticRotation_ = r;
      staticBody_->SetTransform(ToB2(p), r * kDeg2Rad);
      b2bridge::WakeTouching(staticBody_);
    }
  }
}

}  // namespace engine
