/*
 * Composes and inverts 2D affine maps and climbs the parent chain to turn local values into world
 * values and back. World values are not cached, so a parent's change shows in the next read, at
 * the cost of another walk to the root.
 */
#include "engine/core/Transform.h"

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
    localPosition_ = world;
    return;
  }
  const Vec2 xy = p->WorldToLocal().Apply(world.xy());
  const float sz = p->lossyScale().z;
  // Under a parent z scale of 0 no local z can change the world z, so 0 is stored instead of
  // dividing by zero.
  localPosition_ = {xy.x, xy.y, sz != 0 ? (world.z - p->position().z) / sz : 0};
}

float Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float degrees) {
  const Transform* p = parent();
  localRotation_ = p ? degrees - p->rotation() : degrees;
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale().Scaled(localScale_) : localScale_;
}

}  // namespace engine
