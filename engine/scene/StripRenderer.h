#pragma once
// A textured strip along a chain of transforms (the meat's bones): a band `width` world units
// wide whose centre line runs smoothly through every bone (a Catmull-Rom curve, cut into as many
// pieces between two bones as the bend there needs, one piece per 12° of turn, at most
// `subdivisions`) and reaches `endExtension` units beyond the first and the last. The
// texture is stretched along the whole length: its left edge (u = 0) at the first bone, its
// top rows on the left-hand side of the chain's direction. Bones are followed in world space,
// so the strip stays where the bodies are whatever its own object does; it is rebuilt every
// time it is drawn, into buffers that keep their capacity (no allocation once warm).
//
// Content ("type": "StripRenderer"): "sprite": "Sprite/meat_01", "color": "#ffffff",
//   "width": 1, "endExtension": 0, "subdivisions": 6,
//   "bones": ["Bone0", "Bone1", "../Bone2", ...] (paths from the strip's object, ".." = up),
//   "sortingLayer": "Default", "order": 0

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/RendererComponent.h"
#include "engine/scene/SpriteSource.h"

namespace engine {

struct StripRendererDef {
  std::string sprite;               // resource path; empty: a flat band of `color`
  Color color = Color::White();
  float width = 1;                  // world units, > 0
  float endExtension = 0;           // world units beyond each end bone, >= 0
  int subdivisions = 6;             // 1..16, most pieces between two bones; 1: straight pieces
  std::vector<std::string> bones;   // object paths, resolved when first needed
};

class StripRenderer : public RendererComponent {
 public:
  static constexpr int kMaxSubdivisions = 16;

  explicit StripRenderer(StripRendererDef def = {});

  const StripRendererDef& def() const { return def_; }

  const std::string& sprite() const { return def_.sprite; }
  void SetSprite(std::string path);
  Color color() const { return def_.color; }
  void SetColor(Color color) { def_.color = color; }
  float width() const { return def_.width; }
  // Values <= 0 are refused (logged).
  void SetWidth(float width);
  void SetEndExtension(float extension) { def_.endExtension = std::max(0.0f, extension); }
  void SetSubdivisions(int subdivisions);

  // Follows these objects, in chain order (the paths from content are forgotten).
  void SetBones(const std::vector<GameObject*>& bones);
  // The bones followed now (resolving the content paths on first use); destroyed ones are
  // skipped.
  std::vector<GameObject*> bones() const;

  // The centre line and the two edges as last built, world units, one entry per sample from
  // the first end to the last. Empty before the first build or with fewer than two bones.
  std::span<const Vec2> centerLine() const { return center_; }
  std::span<const Vec2> leftEdge() const { return left_; }
  std::span<const Vec2> rightEdge() const { return right_; }
  // Length of the centre line, world units.
  float length() const { return length_; }
  // Rebuilds the strip from the bones' current positions; false with fewer than two bones.
  bool Rebuild();

  std::optional<Bounds> bounds() const override;
  void Draw(const RenderContext& context) override;

  void Awake() override;

  static void ReadFields(StripRenderer& renderer, FieldReader& fields);

 private:
  void ResolveBones() const;
  // The live bones' world positions into points_; false with fewer than two.
  bool GatherPoints() const;

  StripRendererDef def_;
  SpriteSource source_;
  mutable std::vector<Ref<GameObject>> boneRefs_;
  mutable bool bonesResolved_ = false;
  mutable std::vector<Vec2> points_;
  std::vector<Vec2> center_, left_, right_;
  std::vector<float> distance_;  // along the centre line, per sample
  std::vector<Vertex> vertices_;
  float length_ = 0;
};

}  // namespace engine
