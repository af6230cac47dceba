#pragma once
// An axis-aligned box in world space: what renderers report for culling and what visibility
// tests take. Sizes are world units; a box with zero extents is a point and still counts.

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vec3 center;
  Vec3 extents;  // half the size on each axis, >= 0

  static constexpr Bounds FromCenterSize(Vec3 center, Vec3 size) { return {center, size * 0.5f}; }
  static constexpr Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

  constexpr Vec3 size() const { return extents * 2.0f; }
  constexpr Vec3 min() const { return center - extents; }
  constexpr Vec3 max() const { return center + extents; }

  // Grows the box to hold `p` as well.
  void Encapsulate(Vec3 p) {
    const Vec3 lo = min(), hi = max();
    *this = FromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                       {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
  }
  void Encapsulate(const Bounds& other) {
    Encapsulate(other.min());
    Encapsulate(other.max());
  }
  void Expand(float amount) { extents += Vec3{amount, amount, amount} * 0.5f; }

  // Boxes that touch intersect.
  constexpr bool Intersects(const Bounds& o) const {
    const Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
  }
  constexpr bool Contains(Vec3 p) const {
    const Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
