#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The outline without repeated points and without points on the line through their
// neighbours. `tolerance` is a length: points within it of that line are dropped.
std::vector<Vec2> Clean(std::span<const Vec2> in, float tolerance) {
  std::vector<Vec2> pts;
  for (Vec2 p : in) {
    if (!pts.empty() && (p - pts.back()).Length() <= tolerance) continue;
    pts.push_back(p);
  }
  while (pts.size() > 1 && (pts.front() - pts.back()).Length() <= tolerance) pts.pop_back();
  bool changed = true;
  while (changed && pts.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
      const Vec2 a = pts[(i + pts.size() - 1) % pts.size()];
      const Vec2 b = pts[i];
      const Vec2 c = pts[(i + 1) % pts.size()];
      const float base = (c - a).Length();
      // Distance of b from the line a-c (or from a, when a and c coincide: a spike).
      const float dist = base > tolerance ? std::fabs(Cross(a, c, b)) / base : (b - a).Length();
      if (dist <= tolerance || base <= tolerance) {
        pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        --i;
      }
    }
  }
  return pts;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Inclusive of the edges: a vertex touching a candidate ear's edge blocks it.
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise outline into index triples. False when it got stuck
// (the outline crosses itself); the triangles found so far are kept.
bool Triangulate(const std::vector<Vec2>& pts, float tolerance, std::vector<std::vector<int>>& triangles) {
  std::vector<int> ring(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) ring[i] = static_cast<int>(i);
  bool ok = true;
  while (ring.size() > 3) {
    const size_t n = ring.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      const int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
      const Vec2 a = pts[static_cast<size_t>(ia)], b = pts[static_cast<size_t>(ib)], c = pts[static_cast<size_t>(ic)];
      if (Cross(a, b, c) <= 0) continue;  // reflex or flat: not an ear
      bool blocked = false;
      for (size_t j = 0; j < n && !blocked; ++j) {
        const int k = ring[j];
        if (k == ia || k == ib || k == ic) continue;
        const Vec2 p = pts[static_cast<size_t>(k)];
        if (p == a || p == b || p == c) continue;
        blocked = InTriangle(p, a, b, c);
      }
      if (blocked) continue;
      triangles.push_back({ia, ib, ic});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) {
      // What is left may be a flat sliver (collinear leftovers of clipping): nothing lost.
      std::vector<Vec2> rest;
      for (int k : ring) rest.push_back(pts[static_cast<size_t>(k)]);
      if (std::fabs(SignedArea2(rest)) <= tolerance * tolerance * static_cast<float>(n)) break;
      // No ear: the outline crosses itself. Cut the most convex corner to keep going.
      ok = false;
      size_t best = 0;
      float bestCross = -INFINITY;
      for (size_t i = 0; i < n; ++i) {
        const float c = Cross(pts[static_cast<size_t>(ring[(i + n - 1) % n])], pts[static_cast<size_t>(ring[i])],
                              pts[static_cast<size_t>(ring[(i + 1) % n])]);
        if (c > bestCross) {
          bestCross = c;
          best = i;
        }
      }
      if (bestCross > 0)
        triangles.push_back({ring[(best + n - 1) % n], ring[best], ring[(best + 1) % n]});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(best));
    }
  }
  if (ring.size() == 3 && Cross(pts[static_cast<size_t>(ring[0])], pts[static_cast<size_t>(ring[1])], pts[static_cast<size_t>(ring[2])]) > 0)
    triangles.push_back(ring);
  return ok;
}

bool IsConvex(const std::vector<int>& poly, const std::vector<Vec2>& pts) {
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = pts[static_cast<size_t>(poly[(i + n - 1) % n])];
    const Vec2 b = pts[static_cast<size_t>(poly[i])];
    const Vec2 c = pts[static_cast<size_t>(poly[(i + 1) % n])];
    if (Cross(a, b, c) <= 0) return false;
  }
  return true;
}

// Joins p and q across their shared edge when the result is convex and small enough.
bool TryMerge(std::vector<int>& p, const std::vector<int>& q, size_t maxVertices, const std::vector<Vec2>& pts) {
  if (p.size() + q.size() - 2 > maxVertices) return false;
  const size_t np = p.size(), nq = q.size();
  for (size_t i = 0; i < np; ++i) {
    const int a = p[i], b = p[(i + 1) % np];
    for (size_t j = 0; j < nq; ++j) {
      if (q[j] != b || q[(j + 1) % nq] != a) continue;
      // p from b round to a, then q's vertices after a up to before b.
      std::vector<int> merged;
      for (size_t k = 0; k < np; ++k) merged.push_back(p[(i + 1 + k) % np]);
      for (size_t k = 2; k < nq; ++k) merged.push_back(q[(j + k) % nq]);
      if (!IsConvex(merged, pts)) return false;
      p = std::move(merged);
      return true;
    }
  }
  return false;
}

}  // namespace

float SignedArea2(std::span<const Vec2> polygon) {
  float area = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    area += a.x * b.y - a.y * b.x;
  }
  return area;
}

bool DecomposeConvex(std::span<const Vec2> polygon, int maxVertices, std::vector<std::vector<Vec2>>& pieces) {
  maxVertices = std::max(3, maxVertices);
  float extent = 0;
  for (Vec2 p : polygon) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
  }
  // Relative to the polygon's own size, so that millimetre details of a small shape survive.
  const float tolerance = std::max(extent, 1.0f) * 1e-6f;
  std::vector<Vec2> pts = Clean(polygon, tolerance);
  if (pts.size() < 3) return false;
  if (SignedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());
  if (SignedArea2(pts) <= tolerance * tolerance) return false;

  std::vector<int> all(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) all[i] = static_cast<int>(i);
  if (pts.size() <= static_cast<size_t>(maxVertices) && IsConvex(all, pts)) {
    pieces.push_back(pts);
    return true;
  }

  std::vector<std::vector<int>> polys;
  const bool ok = Triangulate(pts, tolerance, polys);
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < polys.size() && !merged; ++i) {
      for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
        if (TryMerge(polys[i], polys[j], static_cast<size_t>(maxVertices), pts)) {
          polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
      }
    }
  }
  for (const auto& poly : polys) {
    std::vector<Vec2> piece;
    for (int k : poly) piece.push_back(pts[static_cast<size_t>(k)]);
    pieces.push_back(std::move(piece));
  }
  return ok;
}

}  // namespace engine
