/*
 * Checks the rectangle arithmetic directly, with plain data and no scene. Place turns anchors,
 * pivot, offset and size into a rectangle, the offset functions read and move single edges of the
 * same data, and Quad and ScreenBounds carry a local rectangle through a transform to the screen.
 * Element and world space have y up while the screen has y down, so the last step flips y by the
 * screen height.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectLayout.h"

namespace engine {
namespace {

// A parent of 400 × 200 with its pivot at its centre: its rectangle in its own space.
constexpr Rect kParent{-200, -100, 400, 200};

TEST(RectLayout, PlacesElementsByAnchorsPivotOffsetAndSize) {
  struct Case {
    const char* name;
    RectTransformData data;
    Rect rect;      // own space, relative to the pivot
    Vec2 pivotAt;   // parent space
  };
  // The data reads as anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta. The size is the
  // anchors' share of the parent plus sizeDelta: the left column is 200 − 10 = 190 high, and its
  // pivot is at −200 + 5 = −195.
  const Case cases[] = {
      {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, {-50, -25, 100, 50}, {0, 0}},
      {"centred, moved", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {100, 50}}, {-50, -25, 100, 50}, {30, -20}},
      {"stretched both ways", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {-200, -100, 400, 200}, {0, 0}},
      {"stretched with 10 margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}}, {-190, -90, 380, 180}, {0, 0}},
      {"lower-left corner, pivot there", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {60, 40}}, {0, 0, 60, 40}, {-190, -90}},
      {"upper-right corner, pivot there", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {60, 40}}, {-60, -40, 60, 40}, {190, 90}},
      {"top bar across", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}}, {-200, -120, 400, 120}, {0, 100}},
      {"left column, pivot at its top", {{0, 0}, {0, 1}, {0, 1}, {5, 0}, {80, -10}}, {0, -190, 80, 190}, {-195, 100}},
  };
  for (const Case& c : cases) {
    const RectPlacement p = RectLayout::Place(c.data, kParent);
    EXPECT_EQ(p.rect, c.rect) << c.name;
    EXPECT_EQ(p.pivotPosition, c.pivotAt) << c.name;
    // anchorReference is where the pivot lies at a zero anchoredPosition, so subtracting it from a
    // pivot position gives the anchored position back.
    EXPECT_EQ(p.pivotPosition, p.anchorReference + c.data.anchoredPosition) << c.name;
  }
}

TEST(RectLayout, EdgeOffsetsMoveOneEdgeAndKeepTheOther) {
  RectTransformData d{{0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-30, -20}};
  // The lower offset is the position minus the pivot's share of sizeDelta: 5 + 0.5 × 30 = 20 and 0
  // + 0.5 × 20 = 10.
  EXPECT_EQ(RectLayout::OffsetMin(d), (Vec2{20, 10}));
  EXPECT_EQ(RectLayout::OffsetMax(d), (Vec2{-10, -10}));
  // Keeping the other edge changes both fields: sizeDelta becomes {−10, −10} and anchoredPosition
  // {−5, −5}.
  RectLayout::SetOffsetMin(d, {0, 0});
  EXPECT_EQ(RectLayout::OffsetMin(d), (Vec2{0, 0}));
  EXPECT_EQ(RectLayout::OffsetMax(d), (Vec2{-10, -10}));
  RectLayout::SetOffsetMax(d, {0, 0});
  EXPECT_EQ(d.sizeDelta, (Vec2{0, 0}));
  EXPECT_EQ(d.anchoredPosition, (Vec2{0, 0}));

  RectTransformData bar{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}};
  // Axis 0 is the width. The bar stretches across a parent 400 wide, so a width of 300 is stored
  // as a sizeDelta of −100; its height has no stretch and is stored as 50.
  RectLayout::SetSizeWithCurrentAnchors(bar, 0, 300, {400, 200});
  RectLayout::SetSizeWithCurrentAnchors(bar, 1, 50, {400, 200});
  EXPECT_EQ(RectLayout::Size(bar, {400, 200}), (Vec2{300, 50}));
}

TEST(RectLayout, QuadsFollowTranslationRotationAndMirroring) {
  // UI world is y up; a screen 1000 pixels high puts world y 900 at screen y 100.
  const Rect local{-10, -5, 40, 20};  // pivot 10 from the left, 5 from the bottom
  struct Case {
    const char* name;
    Affine2 m;
    Vec2 position, size, pivot;
    float rotation;
    bool flipX, flipY;
  };
  // The quad's pivot is a fraction from the top left: 10 / 40 = 0.25 across and (20 − 5) / 20 =
  // 0.75 down. The vertical flip of the mirrored case turns 0.75 into 0.25.
  const Case cases[] = {
      {"moved", Affine2::TRS({100, 900}, 0, {1, 1}), {100, 100}, {40, 20}, {0.25f, 0.75f}, 0, false, false},
      {"scaled", Affine2::TRS({100, 900}, 0, {2, 3}), {100, 100}, {80, 60}, {0.25f, 0.75f}, 0, false, false},
      {"turned", Affine2::TRS({0, 500}, 90, {1, 1}), {0, 500}, {40, 20}, {0.25f, 0.75f}, 90, false, false},
      // A mirror comes apart as a half turn and a vertical flip: the same picture.
      {"mirrored", Affine2::TRS({0, 0}, 0, {-1, 1}), {0, 1000}, {40, 20}, {0.25f, 0.25f}, 180, false, true},
  };
  for (const Case& c : cases) {
    const ScreenQuad q = RectLayout::Quad(c.m, local, 1000);
    EXPECT_NEAR(q.position.x, c.position.x, 1e-3) << c.name;
    EXPECT_NEAR(q.position.y, c.position.y, 1e-3) << c.name;
    EXPECT_NEAR(q.size.x, c.size.x, 1e-3) << c.name;
    EXPECT_NEAR(q.size.y, c.size.y, 1e-3) << c.name;
    EXPECT_NEAR(q.pivot.x, c.pivot.x, 1e-5) << c.name;
    EXPECT_NEAR(q.pivot.y, c.pivot.y, 1e-5) << c.name;
    // Angles are compared by their difference around the circle, so 180 and −180 count as equal.
    EXPECT_NEAR(DeltaAngle(q.rotation, c.rotation), 0, 1e-3) << c.name;
    EXPECT_EQ(q.flipX, c.flipX) << c.name;
    EXPECT_EQ(q.flipY, c.flipY) << c.name;
  }
  const Rect box = RectLayout::ScreenBounds(Affine2::TRS({100, 900}, 0, {1, 1}), local, 1000);
  // The top edge is at world y 900 − 5 + 20 = 915, which is 1000 − 915 = 85 on screen.
  EXPECT_EQ(box, (Rect{90, 85, 40, 20}));
  EXPECT_EQ(RectLayout::Intersect({0, 0, 10, 10}, {5, 5, 10, 10}), (Rect{5, 5, 5, 5}));
  // Rectangles that do not meet give a width of 0, not the −10 that plain subtraction of the edges
  // would yield.
  EXPECT_EQ(RectLayout::Intersect({0, 0, 10, 10}, {20, 0, 5, 5}).width, 0);
}

}  // namespace
}  // namespace engine
