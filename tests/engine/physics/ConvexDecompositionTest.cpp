/*
 * Tests DecomposeConvex by the properties of its result and not by exact pieces, so a different
 * but valid split still passes. Pieces must be convex, counter-clockwise, within the point limit
 * and equal in total area to the outline. Outlines that are degenerate or cross themselves must
 * return false.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/ConvexDecomposition.h"

namespace engine {
namespace {

// The cross product of two successive edges is positive for a left turn, and the index wraps so
// that the closing corners are tested too. Zero fails as well, so a piece with repeated or
// collinear points is rejected.
bool IsConvexCcw(const std::vector<Vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if ((b - a).x * (c - b).y - (b - a).y * (c - b).x <= 0) return false;
  }
  return true;
}

struct Case {
  const char* name;
  std::vector<Vec2> outline;
  size_t maxPieces;  // an upper bound: merging is greedy, not minimal
};

TEST(ConvexDecomposition, PiecesAreConvexSmallAndCoverTheOutline) {
  std::vector<Vec2> circle12, comb;
  for (int i = 0; i < 12; ++i) circle12.push_back(Vec2{3, 0}.Rotated(30.0f * static_cast<float>(i)));
  // A comb: five teeth up from a bar, clockwise.
  comb = {{0, 0}, {0, 3}};
  for (int t = 0; t < 5; ++t) {
    const float x = 2.0f * static_cast<float>(t);
    comb.insert(comb.end(), {{x + 1, 3}, {x + 1, 1}, {x + 2, 1}, {x + 2, 3}});
  }
  comb.push_back({11, 3});
  comb.push_back({11, 0});
  std::vector<Vec2> clockwiseL = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  // The 12-gon is convex already, but the limit of 8 points forces a split. A cut along a diagonal
  // shares two points, 12 + 2 = 8 + 6, so two pieces can do and the bound of 3 leaves room.
  const Case cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"square with repeated and collinear points", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"L, clockwise", clockwiseL, 2},
      {"12-gon", circle12, 3},
      {"comb", comb, 16},
      {"arrow", {{0, 0}, {4, 2}, {0, 4}, {1, 2}}, 2},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<Vec2>> pieces;
    ASSERT_TRUE(DecomposeConvex(c.outline, 8, pieces)) << c.name;
    EXPECT_GE(pieces.size(), 1u) << c.name;
    EXPECT_LE(pieces.size(), c.maxPieces) << c.name;
    float area = 0;
    for (const auto& p : pieces) {
      EXPECT_GE(p.size(), 3u) << c.name;
      EXPECT_LE(p.size(), 8u) << c.name;
      EXPECT_TRUE(IsConvexCcw(p)) << c.name;
      area += SignedArea2(p);
    }
    // Clockwise outlines have a negative area while the pieces count as positive, hence the
    // absolute value.
    EXPECT_NEAR(area, std::fabs(SignedArea2(c.outline)), 1e-3f) << c.name;
  }
}

TEST(ConvexDecomposition, DegenerateAndCrossingOutlinesAreReported) {
  std::vector<std::vector<Vec2>> pieces;
  EXPECT_FALSE(DecomposeConvex(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}, 8, pieces));  // a line
  EXPECT_FALSE(DecomposeConvex(std::vector<Vec2>{{0, 0}, {1, 0}}, 8, pieces));
  // Neither failed call may leave pieces behind.
  EXPECT_TRUE(pieces.empty());
  // A bow tie crosses itself: reported, and what is recovered is still valid.
  EXPECT_FALSE(DecomposeConvex(std::vector<Vec2>{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 8, pieces));
  for (const auto& p : pieces) EXPECT_TRUE(IsConvexCcw(p));
}

}  // namespace
}  // namespace engine
