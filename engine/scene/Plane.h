#pragma once
// A plane in world space: the points p with Dot(normal, p) + distance = 0. Points on the side
// the normal points to are in front of it (positive distance). View-volume planes point inwards.

#include "engine/core/Math.h"

namespace engine {

struct Plane {
  Vec3 normal{0, 0, 1};  // unit length
  float distance = 0;

  // A plane through `point` facing `normal` (normalised here).
  static Plane Through(Vec3 normal, Vec3 point) {
    const float length = normal.Length();
    const Vec3 n = length > 0 ? normal / length : Vec3{0, 0, 1};
    return {n, -(n.x * point.x + n.y * point.y + n.z * point.z)};
  }

  // Signed distance of `p`, world units; positive in front.
  constexpr float GetDistanceToPoint(Vec3 p) const {
    return normal.x * p.x + normal.y * p.y + normal.z * p.z + distance;
  }
  constexpr bool GetSide(Vec3 p) const { return GetDistanceToPoint(p) > 0; }
};

}  // namespace engine
