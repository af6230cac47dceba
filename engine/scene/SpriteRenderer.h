#pragma once
// A sprite in the world: a picture (a sprite resource, or a texture handed in) placed by the
// object's transform, tinted, mirrored, on a sorting layer.
//
// Size: `size` world units when set, else the sprite's own size at `pixelsPerUnit` image units
// per world unit (an 800 × 240 sprite at 100 is 8 × 2.4 units); the object's scale multiplies
// it either way, and a negative scale mirrors. The pivot, the point that sits on the object's
// position, is a fraction of the sprite with (0, 0) at its lower-left corner.
// Draw modes:
//   Simple - the sprite stretched over the size;
//   Sliced - nine-slice: borders (image units) keep their world size, edges and middle stretch;
//   Tiled  - the sprite repeated at its own size to fill the size, cut at the far edges (from
//            the lower-left corner), for long backgrounds and floors.
//
// Content ("type": "SpriteRenderer"): "sprite": "Sprite/pan_01", "color": "#ffffff",
//   "flipX": false, "flipY": false, "size": [w, h], "pixelsPerUnit": 100, "pivot": [0.5, 0.5],
//   "drawMode": "Simple" | "Sliced" | "Tiled", "border": [left, top, right, bottom],
//   "sortingLayer": "Default", "order": 0

#include <optional>
#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/scene/RendererComponent.h"
#include "engine/scene/SpriteSource.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

struct SpriteRendererDef {
  std::string sprite;                         // resource path; empty: nothing is drawn
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  std::optional<Vec2> size;                   // world units; absent: the sprite's own size
  float pixelsPerUnit = 100;                  // image units per world unit, > 0
  Vec2 pivot{0.5f, 0.5f};                     // fraction of the sprite, (0, 0) = lower-left
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Borders border;                             // Sliced: image units
};

class SpriteRenderer : public RendererComponent {
 public:
  explicit SpriteRenderer(SpriteRendererDef def = {});

  const SpriteRendererDef& def() const { return def_; }

  const std::string& sprite() const { return def_.sprite; }
  void SetSprite(std::string path);
  // Shows a texture of the render system's renderer (a camera snapshot) instead of a sprite
  // file; the caller keeps owning it. Its size in pixels counts as image units.
  void SetTexture(TextureId texture);
  Color color() const { return def_.color; }
  void SetColor(Color color) { def_.color = color; }
  bool flipX() const { return def_.flipX; }
  void SetFlipX(bool flip) { def_.flipX = flip; }
  bool flipY() const { return def_.flipY; }
  void SetFlipY(bool flip) { def_.flipY = flip; }
  SpriteDrawMode drawMode() const { return def_.drawMode; }
  void SetDrawMode(SpriteDrawMode mode) { def_.drawMode = mode; }
  void SetBorder(Borders border) { def_.border = border; }
  Vec2 pivot() const { return def_.pivot; }
  void SetPivot(Vec2 pivot) { def_.pivot = pivot; }
  float pixelsPerUnit() const { return def_.pixelsPerUnit; }
  // Values <= 0 are refused (logged).
  void SetPixelsPerUnit(float pixelsPerUnit);

  // The drawn size before the object's scale, world units: `size` when set, else the sprite's
  // own (zero when it is unknown: no sprite, or no renderer to ask).
  Vec2 size() const;
  void SetSize(Vec2 size) { def_.size = size; }
  // Back to the sprite's own size.
  void ResetSize() { def_.size.reset(); }
  // The sprite's own size at pixelsPerUnit, world units; zero when unknown.
  Vec2 spriteSize() const;

  std::optional<Bounds> bounds() const override;
  void Draw(const RenderContext& context) override;

  static void ReadFields(SpriteRenderer& renderer, FieldReader& fields);

 private:
  // The drawn rectangle in the object's local space, before flips.
  Rect LocalRect(Vec2 size) const;
  void DrawQuad(const RenderContext& context, TextureId texture, Vec2 size, Vec2 imageSize);
  // Draws the part `local` of the object's space (lower-left origin, before flips) showing
  // `source` of the image (image units, top-left origin); `d` carries texture, tint, turn and
  // flips.
  void DrawPiece(const RenderContext& context, SpriteDraw d, const Affine2& world, Vec3 scale, const Rect& local,
                 const Rect& source);
  // False when the sprite cannot be tiled (too many tiles): it is then drawn as one quad.
  bool DrawTiled(const RenderContext& context, TextureId texture, Vec2 imageSize, Vec2 size);

  SpriteRendererDef def_;
  mutable SpriteSource source_;
  bool warnedTiles_ = false;
};

}  // namespace engine
