/*
 * Checks triangulation by comparing areas: the triangles picked out by the index list have to add
 * up to the area of the outline itself. The outlines vary in winding, concavity and repeated
 * points. A second test covers outlines that enclose nothing, which must be refused with the index
 * list still empty.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Triangulate.h"

namespace engine {
namespace {

// Shoelace formula. The modulo joins the last point to the first, and abs removes the sign that
// the winding gives, so both L outlines come to 10 × 4 + 4 × 6 = 64.
float Area(std::span<const Vec2> p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return std::abs(a) / 2;
}

TEST(Triangulate, TrianglesCoverThePolygonExactly) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
  };
  const Case cases[] = {
      {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
      {"L, counter-clockwise", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}},
      {"L, clockwise", {{0, 10}, {4, 10}, {4, 4}, {10, 4}, {10, 0}, {0, 0}}},
      {"U", {{0, 0}, {3, 0}, {3, 7}, {7, 7}, {7, 0}, {10, 0}, {10, 10}, {0, 10}}},
      {"star", {{0, 3}, {4, 3}, {5, 0}, {6, 3}, {10, 3}, {7, 5}, {8, 9}, {5, 6}, {2, 9}, {3, 5}}},
      {"repeated and collinear points", {{0, 0}, {5, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
  };
  for (const auto& c : cases) {
    std::vector<int> indices;
    EXPECT_TRUE(Triangulate(c.points, indices)) << c.name;
    ASSERT_EQ(indices.size() % 3, 0u) << c.name;
    float sum = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
      const Vec2 tri[3] = {c.points[indices[i]], c.points[indices[i + 1]], c.points[indices[i + 2]]};
      sum += Area(tri);
    }
    EXPECT_NEAR(sum, Area(c.points), 1e-3) << c.name;
  }
}

TEST(Triangulate, RefusesOutlinesWithoutArea) {
  std::vector<int> indices;
  EXPECT_FALSE(Triangulate(std::vector<Vec2>{{0, 0}, {1, 1}}, indices));
  EXPECT_FALSE(Triangulate(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}, indices));
  EXPECT_FALSE(Triangulate(std::vector<Vec2>{{1, 1}, {1, 1}, {1, 1}}, indices));
  // The list is shared by the three refused calls, so a partial result from one of them would show
  // here.
  EXPECT_TRUE(indices.empty());
}

}  // namespace
}  // namespace engine
