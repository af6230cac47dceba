#include "engine/render/Triangulate.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Inside or on the edge of the triangle abc, whose winding has the sign `sign`.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float sign) {
  return Cross(a, b, p) * sign >= 0 && Cross(b, c, p) * sign >= 0 && Cross(c, a, p) * sign >= 0;
}

}  // namespace

bool Triangulate(std::span<const Vec2> polygon, std::vector<int>& indices) {
  // Tolerances scale with the polygon so that pixel and world-unit outlines behave alike.
  float extent = 0;
  for (const Vec2& p : polygon) extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
  const float epsilon = std::max(extent, 1.0f) * 1e-6f;

  std::vector<int> ring;
  ring.reserve(polygon.size());
  for (int i = 0; i < int(polygon.size()); ++i) {
    if (!ring.empty() && (polygon[i] - polygon[ring.back()]).Length() <= epsilon) continue;
    ring.push_back(i);
  }
  while (ring.size() > 1 && (polygon[ring.front()] - polygon[ring.back()]).Length() <= epsilon) ring.pop_back();
  if (ring.size() < 3) return false;

  double area = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const Vec2 a = polygon[ring[i]], b = polygon[ring[(i + 1) % ring.size()]];
    area += double(a.x) * b.y - double(b.x) * a.y;
  }
  if (std::abs(area) <= double(epsilon) * extent) return false;
  const float sign = area > 0 ? 1.0f : -1.0f;
  const float areaEpsilon = epsilon * std::max(extent, 1.0f);

  const size_t start = indices.size();
  bool clean = true;
  size_t guard = 0;
  size_t i = 0;
  while (ring.size() > 3) {
    const size_t n = ring.size();
    const int ia = ring[(i + n - 1) % n], ib = ring[i % n], ic = ring[(i + 1) % n];
    const Vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
    const float turn = Cross(a, b, c) * sign;
    bool ear = false;
    if (std::abs(turn) <= areaEpsilon) {
      // Collinear: the middle point adds nothing.
      ring.erase(ring.begin() + long(i % n));
      guard = 0;
      continue;
    }
    if (turn > 0) {
      ear = true;
      for (size_t k = 0; k < n && ear; ++k) {
        const int ik = ring[k];
        if (ik == ia || ik == ib || ik == ic) continue;
        const Vec2 p = polygon[ik];
        // Points on the ear's corners (bridged outlines repeat them) do not block it.
        if ((p - a).Length() <= epsilon || (p - b).Length() <= epsilon || (p - c).Length() <= epsilon) continue;
        if (InTriangle(p, a, b, c, sign)) ear = false;
      }
    }
    if (ear || guard > n) {
      // After a full pass without an ear the outline crosses itself; clip anyway to finish.
      if (!ear) clean = false;
      indices.insert(indices.end(), {ia, ib, ic});
      ring.erase(ring.begin() + long(i % n));
      guard = 0;
      continue;
    }
    ++guard;
    i = (i + 1) % n;
  }
  if (ring.size() == 3) {
    const Vec2 a = polygon[ring[0]], b = polygon[ring[1]], c = polygon[ring[2]];
    if (std::abs(Cross(a, b, c)) > areaEpsilon) indices.insert(indices.end(), {ring[0], ring[1], ring[2]});
  }
  if (indices.size() == start) return false;
  return clean;
}

}  // namespace engine
