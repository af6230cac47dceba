/*
 * Converts between anchored rect data, local rectangles and screen space. Place and Size resolve
 * anchors against a parent, and the offset functions express the same data as edge distances from
 * the anchors. Frame splits a matrix into origin, rotation and scale, which Quad turns into a
 * drawable rectangle. Local space is y up and screen space y down, so the conversions need the
 * screen height.
 */
#include "engine/ui/RectLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

RectPlacement RectLayout::Place(const RectTransformData& d, const Rect& parent) {
  const Vec2 lo{parent.x + d.anchorMin.x * parent.width, parent.y + d.anchorMin.y * parent.height};
  const Vec2 hi{parent.x + d.anchorMax.x * parent.width, parent.y + d.anchorMax.y * parent.height};
  // sizeDelta is added to the anchor span: anchors 0 and 1 in a parent 200 wide with sizeDelta -20
  // give 180.
  const Vec2 size = (hi - lo) + d.sizeDelta;
  RectPlacement p;
  p.anchorReference = {lo.x + (hi.x - lo.x) * d.pivot.x, lo.y + (hi.y - lo.y) * d.pivot.y};
  p.pivotPosition = p.anchorReference + d.anchoredPosition;
  // The rectangle is relative to the pivot, so width 180 with pivot 0.5 starts at -90;
  // pivotPosition says where that pivot lies.
  p.rect = {-d.pivot.x * size.x, -d.pivot.y * size.y, size.x, size.y};
  return p;
}

Vec2 RectLayout::Size(const RectTransformData& d, Vec2 parentSize) {
  return {(d.anchorMax.x - d.anchorMin.x) * parentSize.x + d.sizeDelta.x,
          (d.anchorMax.y - d.anchorMin.y) * parentSize.y + d.sizeDelta.y};
}

Vec2 RectLayout::OffsetMin(const RectTransformData& d) {
  return {d.anchoredPosition.x - d.sizeDelta.x * d.pivot.x, d.anchoredPosition.y - d.sizeDelta.y * d.pivot.y};
}

Vec2 RectLayout::OffsetMax(const RectTransformData& d) {
  return {d.anchoredPosition.x + d.sizeDelta.x * (1 - d.pivot.x),
          d.anchoredPosition.y + d.sizeDelta.y * (1 - d.pivot.y)};
}

void RectLayout::SetOffsetMin(RectTransformData& d, Vec2 offset) {
  // Moves the lower-left edges while the opposite ones stay. With sizeDelta 100, pivot 0.5 and
  // position 0, raising the minimum from -50 to -30 gives size 80 and position 10, so the maximum
  // is still 50.
  const Vec2 delta = offset - OffsetMin(d);
  d.sizeDelta -= delta;
  d.anchoredPosition += Vec2{delta.x * (1 - d.pivot.x), delta.y * (1 - d.pivot.y)};
}

void RectLayout::SetOffsetMax(RectTransformData& d, Vec2 offset) {
  const Vec2 delta = offset - OffsetMax(d);
  d.sizeDelta += delta;
  // The pivot moves by its own fraction of the growth, which keeps the minimum edges in place.
  d.anchoredPosition += Vec2{delta.x * d.pivot.x, delta.y * d.pivot.y};
}

void RectLayout::SetSizeWithCurrentAnchors(RectTransformData& d, int axis, float size, Vec2 parentSize) {
  // The inverse of Size: 180 wanted across a 200 anchor span stores -20. The position is
  // untouched, so the rectangle grows around its pivot.
  if (axis == 0) d.sizeDelta.x = size - (d.anchorMax.x - d.anchorMin.x) * parentSize.x;
  else d.sizeDelta.y = size - (d.anchorMax.y - d.anchorMin.y) * parentSize.y;
}

ScreenFrame RectLayout::Frame(const Affine2& m, float screenHeight) {
  ScreenFrame f;
  f.origin = WorldToScreen({m.tx, m.ty}, screenHeight);
  const float sx = std::sqrt(m.a * m.a + m.b * m.b);
  f.rotation = sx > 0 ? std::atan2(m.b, m.a) * kRad2Deg : 0;
  // The y axis' length, signed by the orientation: a mirrored element has a negative determinant.
  const float det = m.a * m.d - m.b * m.c;
  // Dividing the determinant by the x length gives the height perpendicular to the x axis, so
  // shear is dropped. Mirroring x alone comes out as a half turn with a negative y scale. An x
  // axis of zero length would divide by zero, hence the plain y length.
  f.scale = {sx, sx > 0 ? det / sx : std::sqrt(m.c * m.c + m.d * m.d)};
  return f;
}

ScreenQuad RectLayout::Quad(const Affine2& m, const Rect& local, float screenHeight) {
  const ScreenFrame f = Frame(m, screenHeight);
  ScreenQuad q;
  q.position = f.origin;
  q.rotation = f.rotation;
  // Sizes stay positive; mirroring is carried by the flip flags.
  q.size = {std::abs(local.width * f.scale.x), std::abs(local.height * f.scale.y)};
  // Pivot fractions from the top-left corner; the local rectangle is y up.
  Vec2 pivot{local.width != 0 ? -local.x / local.width : 0.5f,
             local.height != 0 ? (local.y + local.height) / local.height : 0.5f};
  // A mirrored axis puts the rectangle on the other side of the pivot.
  if (f.scale.x < 0) {
    pivot.x = 1 - pivot.x;
    q.flipX = true;
  }
  if (f.scale.y < 0) {
    // A pivot 0.75 down from the top becomes 0.25 once the rectangle is mirrored.
    pivot.y = 1 - pivot.y;
    q.flipY = true;
  }
  q.pivot = pivot;
  return q;
}

Rect RectLayout::ScreenBounds(const Affine2& m, const Rect& r, float screenHeight) {
  // Under rotation any corner can be the outermost, so all four are transformed.
  const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                           m.Apply({r.x + r.width, r.y + r.height})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  // The largest y becomes the top edge: 500 on a screen 600 high gives 100.
  return {x0, screenHeight - y1, x1 - x0, y1 - y0};
}

Rect RectLayout::Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that do not overlap give a zero size, not a negative one: spans 0 to 10 and 20 to
  // 30 yield width 0 at 20.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine
