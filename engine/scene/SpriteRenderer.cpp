#include "engine/scene/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FieldReader.h"

namespace engine {
namespace {

// Tiles drawn for one sprite at most; a tiny tile on a huge size would otherwise stall a frame.
constexpr int kMaxTiles = 4096;
// Upright pieces wider or taller than this many canvas pixels are drawn in chunks of
// kChunkPixels square.
constexpr float kChunkAbove = 512;
constexpr float kChunkPixels = 256;

}  // namespace

SpriteRenderer::SpriteRenderer(SpriteRendererDef def) : def_(std::move(def)) { source_.SetPath(def_.sprite); }

void SpriteRenderer::SetSprite(std::string path) {
  def_.sprite = path;
  source_.SetPath(std::move(path));
}

void SpriteRenderer::SetTexture(TextureId texture) {
  def_.sprite.clear();
  source_.SetTexture(texture);
}

void SpriteRenderer::SetPixelsPerUnit(float pixelsPerUnit) {
  if (!(pixelsPerUnit > 0)) {
    Log::Error("SpriteRenderer::SetPixelsPerUnit: expected a number above 0");
    return;
  }
  def_.pixelsPerUnit = pixelsPerUnit;
}

Vec2 SpriteRenderer::spriteSize() const { return source_.ImageSize() / def_.pixelsPerUnit; }

Vec2 SpriteRenderer::size() const { return def_.size ? *def_.size : spriteSize(); }

Rect SpriteRenderer::LocalRect(Vec2 size) const {
  return {-def_.pivot.x * size.x, -def_.pivot.y * size.y, size.x, size.y};
}

std::optional<Bounds> SpriteRenderer::bounds() const {
  if (source_.empty()) return std::nullopt;
  const Vec2 s = size();
  if (s.x == 0 || s.y == 0) return std::nullopt;
  return WorldBox(transform().LocalToWorld(), LocalRect(s), transform().position().z);
}

void SpriteRenderer::Draw(const RenderContext& context) {
  Renderer& renderer = context.renderer;
  const TextureId texture = source_.Texture(renderer);
  if (!texture.IsValid()) return;
  const Vec2 image = source_.ImageSize(renderer);
  const Vec2 s = def_.size ? *def_.size : image / def_.pixelsPerUnit;
  if (s.x == 0 || s.y == 0 || def_.color.a <= 0) return;
  if (def_.drawMode == SpriteDrawMode::Tiled && DrawTiled(context, texture, image, s)) return;
  DrawQuad(context, texture, s, image);
}

void SpriteRenderer::DrawQuad(const RenderContext& context, TextureId texture, Vec2 s, Vec2 image) {
  const Transform& t = transform();
  const Vec3 scale = t.lossyScale();
  SpriteDraw d;
  d.texture = texture;
  d.rotation = t.rotation() - context.rotation;
  d.tint = def_.color;
  d.flipX = def_.flipX;
  d.flipY = def_.flipY;
  if (def_.drawMode != SpriteDrawMode::Sliced) {
    DrawPiece(context, d, t.LocalToWorld(), scale, LocalRect(s), {0, 0, image.x, image.y});
    return;
  }
  d.position = context.ToCanvas(t.LocalToWorld().Apply({0, 0}));
  d.size = {s.x * scale.x * context.pixelsPerUnit, s.y * scale.y * context.pixelsPerUnit};
  // Our pivot counts from the lower-left, the canvas's from the top-left.
  d.pivot = {def_.pivot.x, 1 - def_.pivot.y};
  d.mode = ImageMode::Sliced;
  d.border = def_.border;
  // Borders keep their world size: border / pixelsPerUnit units, scaled like the object.
  d.borderScale = context.pixelsPerUnit * std::min(std::abs(scale.x), std::abs(scale.y)) / def_.pixelsPerUnit;
  context.renderer.DrawSprite(d);
}

void SpriteRenderer::DrawPiece(const RenderContext& context, SpriteDraw d, const Affine2& world, Vec3 scale,
                               const Rect& local, const Rect& source) {
  const float ppu = context.pixelsPerUnit;
  const float pixelsX = std::abs(scale.x) * ppu, pixelsY = std::abs(scale.y) * ppu;
  const float width = local.width * pixelsX, height = local.height * pixelsY;
  const bool upright = std::abs(std::remainder(d.rotation, 360.0f)) < 1e-3f;
  if (!upright || (width <= kChunkAbove && height <= kChunkAbove)) {
    d.position = context.ToCanvas(world.Apply(local.Center()));
    d.size = {local.width * scale.x * ppu, local.height * scale.y * ppu};
    d.source = source;
    context.renderer.DrawSprite(d);
    return;
  }
  // Large upright pieces (backgrounds) go in chunks whose edges are put on whole canvas pixels,
  // so that neighbouring chunks share their edge exactly and no seam opens between them at any
  // scroll position; chunks off the surface are skipped, and each chunk is drawn the same way
  // frame after frame (the software renderer keeps a ready copy of such draws).
  const float chunkX = kChunkPixels / pixelsX, chunkY = kChunkPixels / pixelsY;
  const int columns = int(std::ceil(width / kChunkPixels - 1e-4f)), rows = int(std::ceil(height / kChunkPixels - 1e-4f));
  const Vec2 canvas = context.canvasSize;
  // Upright: a local x maps to one canvas x whatever the y, and the other way round.
  const auto canvasX = [&](float x) { return std::round(context.ToCanvas(world.Apply({x, local.y})).x); };
  const auto canvasY = [&](float y) { return std::round(context.ToCanvas(world.Apply({local.x, y})).y); };
  for (int row = 0; row < rows; ++row) {
    const float y0 = local.y + row * chunkY, y1 = std::min(local.y + local.height, y0 + chunkY);
    const float top = std::min(canvasY(y0), canvasY(y1)), bottom = std::max(canvasY(y0), canvasY(y1));
    for (int column = 0; column < columns; ++column) {
      const float x0 = local.x + column * chunkX, x1 = std::min(local.x + local.width, x0 + chunkX);
      const float left = std::min(canvasX(x0), canvasX(x1)), right = std::max(canvasX(x0), canvasX(x1));
      if (right < 0 || left > canvas.x || bottom < 0 || top > canvas.y || right <= left || bottom <= top) continue;
      // The chunk's share of the source; a flip mirrors which share that is.
      float fx0 = (x0 - local.x) / local.width, fx1 = (x1 - local.x) / local.width;
      float fy0 = (y0 - local.y) / local.height, fy1 = (y1 - local.y) / local.height;
      if (d.flipX) std::tie(fx0, fx1) = std::pair{1 - fx1, 1 - fx0};
      // Image rows run top down, local y up.
      if (!d.flipY) std::tie(fy0, fy1) = std::pair{1 - fy1, 1 - fy0};
      d.position = {(left + right) / 2, (top + bottom) / 2};
      // A negative scale draws the chunk mirrored, as a negative size tells the renderer.
      d.size = {std::copysign(right - left, scale.x), std::copysign(bottom - top, scale.y)};
      d.source = Rect{source.x + fx0 * source.width, source.y + fy0 * source.height, (fx1 - fx0) * source.width,
                      (fy1 - fy0) * source.height};
      context.renderer.DrawSprite(d);
    }
  }
}

bool SpriteRenderer::DrawTiled(const RenderContext& context, TextureId texture, Vec2 image, Vec2 s) {
  const Vec2 tile = image / def_.pixelsPerUnit;
  if (tile.x <= 0 || tile.y <= 0) return false;
  const float width = std::abs(s.x), height = std::abs(s.y);
  const int columns = std::max(1, int(std::ceil(width / tile.x - 1e-4f)));
  const int rows = std::max(1, int(std::ceil(height / tile.y - 1e-4f)));
  if (columns > kMaxTiles || rows > kMaxTiles || columns * rows > kMaxTiles) {
    if (!warnedTiles_) {
      warnedTiles_ = true;
      Log::Warning("SpriteRenderer on \"" + gameObject().name() + "\": more than " + std::to_string(kMaxTiles) +
                   " tiles; drawing the sprite stretched instead");
    }
    return false;
  }

  const Transform& t = transform();
  const Affine2 world = t.LocalToWorld();
  const Vec3 scale = t.lossyScale();
  const Rect local = LocalRect({width, height});
  SpriteDraw d;
  d.texture = texture;
  d.rotation = t.rotation() - context.rotation;
  d.tint = def_.color;
  d.flipX = def_.flipX;
  d.flipY = def_.flipY;
  for (int row = 0; row < rows; ++row) {
    const float v0 = row * tile.y, v1 = std::min(height, v0 + tile.y);
    for (int column = 0; column < columns; ++column) {
      const float u0 = column * tile.x, u1 = std::min(width, u0 + tile.x);
      // Tiles run from the lower-left corner; a flip mirrors the whole layout.
      float x0 = local.x + u0, y0 = local.y + v0;
      if (def_.flipX) x0 = local.x + width - u1;
      if (def_.flipY) y0 = local.y + height - v1;
      const float fw = (u1 - u0) / tile.x, fh = (v1 - v0) / tile.y;
      // A cut tile shows the image's left and bottom part (the image's rows run top down).
      const Rect source{0, image.y * (1 - fh), image.x * fw, image.y * fh};
      DrawPiece(context, d, world, scale, {x0, y0, u1 - u0, v1 - v0}, source);
    }
  }
  return true;
}

void SpriteRenderer::ReadFields(SpriteRenderer& r, FieldReader& f) {
  SpriteRendererDef& d = r.def_;
  if (f.Read("sprite", d.sprite)) r.source_.SetPath(d.sprite);
  f.Read("color", d.color);
  f.Read("flipX", d.flipX);
  f.Read("flipY", d.flipY);
  Vec2 size;
  if (f.Read("size", size)) {
    if (size.x < 0 || size.y < 0) f.Error("size", "expected a size of two numbers >= 0 (flip with flipX/flipY or the scale)");
    else d.size = size;
  }
  float ppu = d.pixelsPerUnit;
  if (f.Read("pixelsPerUnit", ppu)) {
    if (ppu > 0) d.pixelsPerUnit = ppu;
    else f.Error("pixelsPerUnit", "expected a number above 0");
  }
  f.Read("pivot", d.pivot);
  f.ReadEnum("drawMode", d.drawMode,
             {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}, {"Tiled", SpriteDrawMode::Tiled}});
  std::vector<float> border;
  if (f.Read("border", border)) {
    if (border.size() == 4 && std::all_of(border.begin(), border.end(), [](float b) { return b >= 0; }))
      d.border = {border[0], border[1], border[2], border[3]};
    else
      f.Error("border", "expected [left, top, right, bottom], four numbers >= 0 in image units");
  }
  ReadSortingFields(r, f);
}

}  // namespace engine
