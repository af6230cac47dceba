#pragma once
// Rect-transform arithmetic, free of objects: where an element's rectangle lies inside its
// parent's rectangle, its edge offsets, and the conversions between the screen and the UI's
// world space.
//
// Spaces:
//   local   - an element's own space: y up, canvas units, the origin at the element's pivot. Its
//             rectangle is Rect{x, y (lower-left corner), width, height} in this space.
//   UI world - what UI transforms resolve to: screen pixels with the origin at the lower-left and
//             y up (a root canvas sits at the centre of the screen, scaled by its scale factor).
//   screen  - renderer and pointer pixels: origin top-left, y down.

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

// Where an element lies, relative to its parent's local space.
struct RectPlacement {
  Rect rect;             // own rectangle in own local space (relative to the pivot)
  Vec2 anchorReference;  // the point anchoredPosition is measured from, parent space
  Vec2 pivotPosition;    // anchorReference + anchoredPosition, parent space
};

// An affine map taken apart the way the renderer wants it: origin, rotation, signed scale.
struct ScreenFrame {
  Vec2 origin;      // screen pixels of the local origin (the pivot)
  float rotation;   // degrees, counter-clockwise on screen
  Vec2 scale;       // screen pixels per local unit; negative = mirrored on that axis
};

// A local rectangle as a renderer quad: SpriteDraw's position, size, pivot and rotation.
struct ScreenQuad {
  Vec2 position;  // screen pixels of the pivot
  Vec2 size;      // positive
  Vec2 pivot;     // 0..1 inside the quad, (0, 0) = top-left
  float rotation = 0;
  bool flipX = false, flipY = false;
};

class RectLayout {
 public:
  // The element's placement inside `parentRect` (the parent's own rectangle, parent space).
  static RectPlacement Place(const RectTransformData& data, const Rect& parentRect);
  static Vec2 Size(const RectTransformData& data, Vec2 parentSize);

  // Edge offsets: the lower-left and upper-right corners relative to the anchors' corners.
  static Vec2 OffsetMin(const RectTransformData& data);
  static Vec2 OffsetMax(const RectTransformData& data);
  // Move one edge, keeping the other where it is.
  static void SetOffsetMin(RectTransformData& data, Vec2 offset);
  static void SetOffsetMax(RectTransformData& data, Vec2 offset);
  // Sets sizeDelta so that the rectangle's size on `axis` (0 = x, 1 = y) becomes `size` within a
  // parent of `parentSize`.
  static void SetSizeWithCurrentAnchors(RectTransformData& data, int axis, float size, Vec2 parentSize);

  static Vec2 ScreenToWorld(Vec2 screen, float screenHeight) { return {screen.x, screenHeight - screen.y}; }
  static Vec2 WorldToScreen(Vec2 world, float screenHeight) { return {world.x, screenHeight - world.y}; }

  static ScreenFrame Frame(const Affine2& localToWorld, float screenHeight);
  static ScreenQuad Quad(const Affine2& localToWorld, const Rect& local, float screenHeight);
  // The axis-aligned screen box around a local rectangle (top-left origin).
  static Rect ScreenBounds(const Affine2& localToWorld, const Rect& local, float screenHeight);
  // The overlap of two screen boxes; zero-sized when they do not meet.
  static Rect Intersect(const Rect& a, const Rect& b);
};

}  // namespace engine
