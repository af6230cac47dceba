#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

// The product applies o first and this map second, which is why a parent's map stands on the left.
Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
  const float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return {};  // a zero scale collapses the space; nothing to undo
  const float id = 1.0f / det;
  Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
  // The offset is undone through the inverted linear part: with scale 2 and tx 6, r.a is 0.5 and
  // r.tx is -3.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine2 Affine2::TRS(Vec2 t, float degrees, Vec2 s) {
  const float cs = std::cos(degrees * kDeg2Rad), sn = std::sin(degrees * kDeg2Rad);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

uint64_t Transform::NextStamp() {
  // One counter for the process: the engine and its objects live on one thread (tools that play
  // in parallel fork processes), and a stamp only needs to be newer than every earlier one.
  static uint64_t last = 0;
  return ++last;
}

uint64_t Transform::ChainStamp(const Transform* frame) const {
  uint64_t stamp = 0;
  bool belowFrame = true;
  for (const Transform* t = this; t; t = t->parent()) {
    if (t == frame) belowFrame = false;
    stamp = std::max(stamp, belowFrame ? std::max(t->placeStamp_, t->shapeStamp_) : t->shapeStamp_);
  }
  return stamp;
}

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Affine2 Transform::LocalToWorld() const {
  const Affine2 local =
      Affine2::TRS(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
  const Transform* p = parent();
  return p ? p->LocalToWorld() * local : local;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  if (!p) return localPosition_;
  const Vec2 xy = p->LocalToWorld().Apply(localPosition_.xy());
  const Vec3 pp = p->position();
  return {xy.x, xy.y, pp.z + localPosition_.z * p->lossyScale().z};
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = parent();
  if (!p) {
    SetLocalPosition(world);
    return;
  }
  const Vec2 xy = p->WorldToLocal().Apply(world.xy());
  const float sz = p->lossyScale().z;
  SetLocalPosition({xy.x, xy.y, sz != 0 ? (world.z - p->position().z) / sz : 0});
}

float Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float degrees) {
  const Transform* p = parent();
  SetLocalRotation(p ? degrees - p->rotation() : degrees);
}

void Transform::SetWorldPose(Vec2 xy, float degrees) {
  const Transform* p = parent();
  if (!p) {
    SetLocalPosition({xy.x, xy.y, localPosition_.z});
    SetLocalRotation(degrees);
    return;
  }
  // The same arithmetic as position(), SetPosition and SetRotation, so the same bits.
  const float pz = p->position().z;
  const float sz = p->lossyScale().z;
  const float z = pz + localPosition_.z * sz;
  const Vec2 local = p->WorldToLocal().Apply(xy);
  SetLocalPosition({local.x, local.y, sz != 0 ? (z - pz) / sz : 0});
  SetLocalRotation(degrees - p->rotation());
}

Transform::ParentFrame Transform::FrameOfParent() const {
  ParentFrame f;
  const Transform* p = parent();
  if (!p) return f;
  f.root = false;
  f.toWorld = p->LocalToWorld();
  f.toLocal = p->WorldToLocal();
  f.z = p->position().z;
  f.scaleZ = p->lossyScale().z;
  f.rotation = p->rotation();
  return f;
}

void Transform::SetWorldPoseIn(const ParentFrame& f, Vec2 xy, float degrees) {
  if (f.root) {
    SetLocalPosition({xy.x, xy.y, localPosition_.z});
    SetLocalRotation(degrees);
    return;
  }
  // As SetWorldPose.
  const float z = f.z + localPosition_.z * f.scaleZ;
  const Vec2 local = f.toLocal.Apply(xy);
  SetLocalPosition({local.x, local.y, f.scaleZ != 0 ? (z - f.z) / f.scaleZ : 0});
  SetLocalRotation(degrees - f.rotation);
}

Vec2 Transform::PositionIn(const ParentFrame& f) const {
  return f.root ? localPosition_.xy() : f.toWorld.Apply(localPosition_.xy());
}

float Transform::RotationIn(const ParentFrame& f) const { return f.root ? localRotation_ : f.rotation + localRotation_; }

const Transform::ParentFrame& ParentFrameCache::Of(const Transform& child) {
  const Transform* p = child.parent();
  const uint64_t stamp = p ? p->ChainStamp() : 0;
  if (!valid_ || p != parent_ || stamp != stamp_) {
    frame_ = child.FrameOfParent();
    parent_ = p;
    stamp_ = stamp;
    valid_ = true;
  }
  return frame_;
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale().Scaled(localScale_) : localScale_;
}

}  // namespace engine
