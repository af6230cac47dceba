/*
 * Makes grey copies of textures and keeps them for reuse. Get rounds the wanted resolution to a
 * step and looks for a copy of that source and step; failing that, it draws the source into a
 * render target, reads it back, desaturates it and uploads the result. If any of this fails, it
 * returns an empty Grey and stores nothing.
 */
#include "engine/ui/GreyTextureCache.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Copies are never larger than this on either side, pixels.
constexpr float kMaxSide = 2048;

}  // namespace

void GreyTextureCache::Desaturate(Image& pixels, bool premultiplied) {
  std::vector<uint8_t>& bytes = pixels.Bytes();
  for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
    const float a = bytes[i + 3];
    if (a <= 0) continue;
    float r = bytes[i], g = bytes[i + 1], b = bytes[i + 2];
    if (premultiplied) {
      // Undoes the premultiplication: 64 at alpha 128 becomes 127.5. The grey is written back
      // without multiplying again, so the output has straight alpha.
      const float k = 255.0f / a;
      r = std::min(255.0f, r * k);
      g = std::min(255.0f, g * k);
      b = std::min(255.0f, b * k);
    }
    // Rec. 601 luma: the weights the eye gives red, green and blue.
    const float luma = 0.299f * r + 0.587f * g + 0.114f * b;
    const auto v = static_cast<uint8_t>(std::clamp(std::lround(luma), 0L, 255L));
    bytes[i] = bytes[i + 1] = bytes[i + 2] = v;
  }
}

void GreyTextureCache::Release() {
  if (renderer_)
    for (const Entry& e : entries_) renderer_->ReleaseTexture(e.grey);
  entries_.clear();
}

GreyTextureCache::Grey GreyTextureCache::Get(Renderer& renderer, TextureId source, float pixelsPerUnit) {
  if (&renderer != renderer_) {
    entries_.clear();
    renderer_ = &renderer;
  }
  if (!renderer.CanDraw() || !source.IsValid()) return {};
  const Vec2 natural = renderer.TextureSize(source);
  if (natural.x <= 0 || natural.y <= 0) return {};
  // Half-octave steps: a copy serves draws up to its resolution.
  const float wanted = std::clamp(pixelsPerUnit, 1.0f / 16, kMaxSide / std::max(natural.x, natural.y));
  // A wanted 0.6 gives -1.47, rounded up to step -1, a scale of about 0.71. The small offset keeps
  // rounding error from pushing an exact step up to the next.
  const int step = static_cast<int>(std::ceil(std::log2(wanted) * 2 - 1e-4f));
  ++clock_;
  for (Entry& e : entries_) {
    if (e.source == source && e.step == step) {
      e.lastUse = clock_;
      return {e.grey, e.scale};
    }
  }

  // Rounding up can pass the size limit, so it is applied again.
  const float scale = std::min(std::exp2(step / 2.0f), kMaxSide / std::max(natural.x, natural.y));
  const int w = std::max(1, static_cast<int>(std::ceil(natural.x * scale)));
  const int h = std::max(1, static_cast<int>(std::ceil(natural.y * scale)));
  const TextureId target = renderer.CreateRenderTarget(w, h);
  if (!target.IsValid()) return {};
  renderer.PushTarget(target);
  renderer.Clear(Color::Clear());
  renderer.DrawSprite(SpriteDraw::InRect(source, {0, 0, float(w), float(h)}));
  renderer.PopTarget();
  Image pixels = renderer.ReadTarget(target);
  renderer.ReleaseTexture(target);
  if (pixels.Empty()) return {};
  Desaturate(pixels, true);
  const TextureId grey = renderer.CreateTexture(pixels);
  if (!grey.IsValid()) return {};

  // Evicts only once the new copy exists, so a failure costs no entry.
  if (entries_.size() >= kMaxEntries) {
    auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                   [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    renderer.ReleaseTexture(oldest->grey);
    entries_.erase(oldest);
  }
  // The copy's own units are its pixels.
  const float actualScale = float(w) / natural.x;
  entries_.push_back({source, step, grey, actualScale, clock_});
  return {grey, actualScale};
}

}  // namespace engine
