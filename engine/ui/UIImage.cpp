#include "engine/ui/UIImage.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMesh.h"
#include "engine/ui/GreyTextureCache.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UISystem.h"

namespace engine {

Vec2 UIImage::SpriteSize() const {
  if (texture_.IsValid()) {
    const Renderer* renderer = UISystem::Get().renderer();
    return renderer ? renderer->TextureSize(texture_) : Vec2{};
  }
  if (def_.sprite.empty()) return {};
  return UISystem::Get().SpriteSize(def_.sprite);
}

void UIImage::SetNativeSize() {
  const Vec2 size = SpriteSize();
  if (size.x <= 0 || size.y <= 0) return;
  RectTransformData& r = transform().rect();
  // Equal anchors take the parent's size out of the result, so sizeDelta alone is the element's
  // size.
  r.anchorMax = r.anchorMin;
  r.sizeDelta = size;
}

LayoutSizes UIImage::LayoutInput(int axis) {
  const Vec2 size = SpriteSize();
  float preferred = axis == 0 ? size.x : size.y;
  if (def_.type == ImageType::Sliced) {
    // A sliced sprite wants no more than its borders.
    const float m = def_.pixelsPerUnitMultiplier > 0 ? def_.pixelsPerUnitMultiplier : 1;
    // Borders of 12 and 12 with a multiplier of 2 give 12 canvas units, whatever the sprite's own
    // size.
    preferred = (axis == 0 ? def_.border.left + def_.border.right : def_.border.top + def_.border.bottom) / m;
  }
  return {.min = 0, .preferred = preferred, .flexible = -1};
}

std::unique_ptr<Component> UIImage::Clone() const {
  auto copy = std::make_unique<UIImage>(def_);
  copy->CopyGraphicFrom(*this);
  // Both images then point at the same texture, which neither of them owns.
  copy->texture_ = texture_;
  return copy;
}

bool UIImage::MakeDraw(UIDrawContext& ctx, const Affine2& world, const Rect& rect, Color color, SpriteDraw& d) {
  TextureId texture;
  if (texture_.IsValid()) {
    // A released texture no longer resolves: nothing to show until the owner hands a new one.
    const Vec2 size = ctx.renderer.TextureSize(texture_);
    if (size.x <= 0 || size.y <= 0) return false;
    texture = texture_;
  } else if (!def_.sprite.empty()) {
    texture = ctx.ui.SpriteTexture(ctx.renderer, def_.sprite);
    // A sprite that cannot be found was reported once; drawing a blank quad would only hide it.
    if (!texture.IsValid()) return false;
  }
  Rect r = rect;
  if (def_.preserveAspect && texture.IsValid() && def_.type != ImageType::Sliced && r.width > 0 && r.height > 0) {
    const Vec2 size = ctx.renderer.TextureSize(texture);
    if (size.x > 0 && size.y > 0) {
      // Fit inside the rectangle, shrinking towards the pivot.
      const float spriteRatio = size.x / size.y, rectRatio = r.width / r.height;
      const float pivotX = -r.x / r.width, pivotY = -r.y / r.height;
      if (rectRatio > spriteRatio) {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivotX;
        r.width = w;
      } else {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivotY;
        r.height = h;
      }
    }
  }
  const ScreenQuad q = RectLayout::Quad(world, r, ctx.screenHeight);
  d = {};
  d.texture = texture;
  d.position = q.position;
  d.size = q.size;
  d.pivot = q.pivot;
  d.rotation = q.rotation;
  d.flipX = q.flipX;
  d.flipY = q.flipY;
  d.tint = color;
  switch (def_.type) {
    case ImageType::Simple: d.mode = ImageMode::Simple; break;
    case ImageType::Sliced: d.mode = ImageMode::Sliced; break;
    case ImageType::Filled: d.mode = ImageMode::Filled; break;
  }
  d.border = def_.border;
  const ScreenFrame frame = RectLayout::Frame(world, ctx.screenHeight);
  const float pixelsPerUnit = std::sqrt(std::abs(frame.scale.x * frame.scale.y));
  d.borderScale = pixelsPerUnit / (def_.pixelsPerUnitMultiplier > 0 ? def_.pixelsPerUnitMultiplier : 1);
  d.fillCenter = def_.fillCenter;
  d.fillMethod = def_.fillMethod;
  d.fillOrigin = def_.fillOrigin;
  d.fillAmount = Clamp01(def_.fillAmount);
  d.fillClockwise = def_.fillClockwise;
  return true;
}

bool UIImage::OnCoversSurface(UIDrawContext& ctx, const Affine2& world, const Rect& rect, Color color) {
  SpriteDraw d;
  return !def_.grey && MakeDraw(ctx, world, rect, color, d) && ctx.renderer.CoversSurface(d);
}

void UIImage::OnDraw(UIDrawContext& ctx, const Affine2& world, const Rect& rect, Color color) {
  SpriteDraw d;
  if (!MakeDraw(ctx, world, rect, color, d)) return;
  const TextureId texture = d.texture;
  if (def_.grey && texture.IsValid()) {
    const Vec2 size = ctx.renderer.TextureSize(texture);
    const GreyTextureCache::Grey grey =
        ctx.ui.greyTextures().Get(ctx.renderer, texture, SpriteMesh::PixelsPerUnit(d, size));
    if (grey.texture.IsValid()) {
      // The copy has `scale` pixels per sprite unit; everything measured in sprite units follows.
      d.texture = grey.texture;
      d.border = {d.border.left * grey.scale, d.border.top * grey.scale, d.border.right * grey.scale,
                  d.border.bottom * grey.scale};
      d.borderScale /= grey.scale;
    }
  }
  ctx.renderer.DrawSprite(d);
}

}  // namespace engine
