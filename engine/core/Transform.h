#pragma once
// Position, rotation and scale of a GameObject relative to its parent. The game is 2D: rotation
// is about z only, in degrees, counter-clockwise; z of the position orders nothing but is kept.
// UI objects also carry rect-transform data (anchors, pivot, size) that the UI layout reads.

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Layout data of a UI element, relative to its parent's rectangle. Anchors and pivot are
// fractions of the parent's (anchors) or own (pivot) size, (0,0) = lower left.
struct RectTransformData {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};  // pivot offset from the anchor reference point, in canvas units
  Vec2 sizeDelta{100, 100};  // size minus the anchors' span, in canvas units
};

// A 2D affine map: p' = (a c; b d) p + (tx, ty). Used for world transforms.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const;
  Affine2 Inverse() const;
  static Affine2 TRS(Vec2 t, float degrees, Vec2 s);
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  // Local values, relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    placeStamp_ = NextStamp();
  }
  float localRotation() const { return localRotation_; }  // degrees about z
  void SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    placeStamp_ = NextStamp();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    shapeStamp_ = NextStamp();
  }

  // Change stamps, for caches of derived values (the physics keeps its shapes and poses by
  // them): values of one counter that only rises. placeStamp() is renewed whenever the local
  // position or rotation is set (even to the same value); shapeStamp() whenever the local scale
  // or the parent is set, or a component is added to the object or removed from it. The largest
  // stamps along a chain of parents stay the same exactly while nothing on the chain changed.
  uint64_t placeStamp() const { return placeStamp_; }
  uint64_t shapeStamp() const { return shapeStamp_; }
  void RenewShapeStamp() { shapeStamp_ = NextStamp(); }
  // The largest stamp on the chain from this transform to the root: shape stamps all the way,
  // place stamps only below `frame` (a parent whose own moves do not matter to the caller; null:
  // every move on the chain counts). `frame` is only compared, never read.
  uint64_t ChainStamp(const Transform* frame = nullptr) const;

  // World values, through every parent.
  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;  // degrees about z
  void SetRotation(float degrees);
  // SetPosition({xy, position().z}) then SetRotation(degrees), working out the parent's pose
  // once (the physics writes every moving body so, every step).
  void SetWorldPose(Vec2 xy, float degrees);
  Vec3 lossyScale() const;

  // The parent's pose as position(), rotation() and SetWorldPose work it out on every call, for
  // writing and reading many children of one parent in a row (the physics, after each step).
  // The *In forms take it ready-made and do the same arithmetic, so they give the same bits;
  // a frame holds while nothing on the parent's chain changes (see ParentFrameCache).
  struct ParentFrame {
    bool root = true;  // no parent: world values are the local ones
    Affine2 toWorld, toLocal;
    float z = 0, scaleZ = 1, rotation = 0;
  };
  ParentFrame FrameOfParent() const;
  void SetWorldPoseIn(const ParentFrame& frame, Vec2 xy, float degrees);
  Vec2 PositionIn(const ParentFrame& frame) const;   // position().xy()
  float RotationIn(const ParentFrame& frame) const;  // rotation()

  Affine2 LocalToWorld() const;
  Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
  // Direction of the local +x and +y axes in the world.
  Vec2 right() const { return Vec2{1, 0}.Rotated(rotation()); }
  Vec2 up() const { return Vec2{0, 1}.Rotated(rotation()); }

  // Rect-transform data; present on UI objects.
  bool IsRect() const { return rect_.has_value(); }
  RectTransformData& rect() {
    if (!rect_) rect_.emplace();
    return *rect_;
  }
  const RectTransformData* rectOrNull() const { return rect_ ? &*rect_ : nullptr; }

 private:
  GameObject& owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_ = Vec3::One();
  std::optional<RectTransformData> rect_;
  uint64_t placeStamp_ = NextStamp();
  uint64_t shapeStamp_ = placeStamp_;

  static uint64_t NextStamp();
};

// The frame of the parent last asked for, worked out again only for another parent or once
// something on its chain changed (its ChainStamp).
class ParentFrameCache {
 public:
  const Transform::ParentFrame& Of(const Transform& child);

 private:
  const Transform* parent_ = nullptr;
  uint64_t stamp_ = 0;
  bool valid_ = false;
  Transform::ParentFrame frame_;
};

}  // namespace engine
