#pragma once
// The UI image component ("Image" in content; the class name keeps clear of the pixel buffer
// engine::Image): a sprite drawn over the element's rectangle, or a flat quad of its colour when
// it has none.
//   Simple - the sprite stretched over the rectangle (or fitted inside it with preserveAspect);
//   Sliced - nine-slice: the borders keep their size, the edges and the middle stretch;
//   Filled - a part of the sprite: horizontally, vertically or as a radial sweep, by fillAmount.
// Sprites are resource paths ("UIKit/button_yellow"); borders are in the sprite's own units (SVG
// user units) and appear at one canvas unit each, divided by pixelsPerUnitMultiplier. A grey
// image is drawn from a desaturated copy of its sprite (locked items, unavailable icons).
//
// Instead of a sprite, an image can show a texture made at run time (a camera snapshot, pixels
// handed to the renderer): SetTexture. The image only points at it; whoever made the texture
// keeps owning it and releases it. Once released, the id stops resolving and the image draws
// nothing until it is given another texture, or none (back to its sprite).

#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };

struct ImageDef {
  std::string sprite;  // resource path; empty: a flat quad
  ImageType type = ImageType::Simple;
  Borders border;                 // Sliced, sprite units
  float pixelsPerUnitMultiplier = 1;  // > 0; larger makes the borders thinner
  bool fillCenter = true;          // Sliced
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1;            // 0..1
  bool fillClockwise = true;       // Radial360
  bool preserveAspect = false;     // Simple and Filled
  bool grey = false;
};

class UIImage : public Graphic, public ILayoutElement {
 public:
  explicit UIImage(ImageDef def = {}) : def_(std::move(def)) {}

  const ImageDef& def() const { return def_; }
  ImageDef& def() { return def_; }

  const std::string& sprite() const { return def_.sprite; }
  void SetSprite(std::string path) { def_.sprite = std::move(path); }
  ImageType type() const { return def_.type; }
  void SetType(ImageType type) { def_.type = type; }
  float fillAmount() const { return def_.fillAmount; }
  void SetFillAmount(float amount) { def_.fillAmount = Clamp01(amount); }
  bool grey() const { return def_.grey; }
  void SetGrey(bool grey) { def_.grey = grey; }

  // A run-time texture drawn in place of the sprite; the null id goes back to the sprite. Not
  // owned (see above).
  TextureId texture() const { return texture_; }
  void SetTexture(TextureId texture) { texture_ = texture; }

  // The texture's or the sprite's own size in canvas units (zero without either, or without a
  // renderer to ask).
  Vec2 SpriteSize() const;
  // Sizes the element to its sprite.
  void SetNativeSize();

  LayoutSizes LayoutInput(int axis) override;
  std::unique_ptr<Component> Clone() const override;

 protected:
  void OnDraw(UIDrawContext& context, const Affine2& localToWorld, const Rect& rect, Color color) override;
  bool OnCoversSurface(UIDrawContext& context, const Affine2& localToWorld, const Rect& rect, Color color) override;

 private:
  // The sprite draw OnDraw hands the renderer (before any grey copy); false when nothing is drawn.
  bool MakeDraw(UIDrawContext& context, const Affine2& localToWorld, const Rect& rect, Color color, SpriteDraw& out);

  ImageDef def_;
  TextureId texture_;
};

}  // namespace engine
