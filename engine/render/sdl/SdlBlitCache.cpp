#include "engine/render/sdl/SdlBlitCache.h"

#include "engine/render/sdl/SdlTextureCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

// A request seen once is forgotten after this many frames without being seen again.
constexpr uint64_t kCandidateFrames = 2;
// A baked copy not drawn for this many frames (about two seconds) is dropped.
constexpr uint64_t kKeepFrames = 240;
// Copies larger than this (pixels) are not worth the memory: a full-screen background blits
// 1:1 anyway.
constexpr int kMaxCopySide = 2048;

}  // namespace

size_t SdlBlitCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>{}(k.texture);
  auto mix = [&h](uint64_t v) { h ^= std::hash<uint64_t>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(uint64_t(uint32_t(k.sourceX)) << 32 | uint32_t(k.sourceY));
  mix(uint64_t(uint32_t(k.sourceW)) << 32 | uint32_t(k.sourceH));
  mix(uint64_t(uint32_t(k.width)) << 32 | uint32_t(k.height));
  mix(uint64_t(uint32_t(k.centerX4)) << 32 | uint32_t(k.centerY4));
  mix(uint64_t(k.angleBits) << 32 | k.tint);
  mix(uint64_t(k.flip));
  return h;
}

SdlBlitCache::SdlBlitCache(SDL_Renderer* renderer, size_t maxBytes) : renderer_(renderer), maxBytes_(maxBytes) {}

SdlBlitCache::~SdlBlitCache() {
  for (auto& [key, entry] : entries_) Drop(entry);
}

void SdlBlitCache::Drop(Entry& entry) {
  if (entry.copy.texture) SDL_DestroyTexture(entry.copy.texture);
  entry.copy.texture = nullptr;
  bytes_ -= entry.bytes;
  entry.bytes = 0;
}

const SdlBlitCache::Copy* SdlBlitCache::Find(const Request& r, bool& targetChanged) {
  targetChanged = false;
  if (r.width <= 0 || r.height <= 0 || r.width > kMaxCopySide || r.height > kMaxCopySide) return nullptr;
  const Key key{r.texture,
                r.sourceX,
                r.sourceY,
                r.sourceW,
                r.sourceH,
                r.width,
                r.height,
                int32_t(std::lround(r.centerX * 4)),
                int32_t(std::lround(r.centerY * 4)),
                std::bit_cast<uint32_t>(r.angle == 0 ? 0.0f : r.angle),
                r.flip,
                r.tint};
  auto [it, inserted] = entries_.try_emplace(key);
  Entry& e = it->second;
  if (inserted) e.firstSeen = frame_;
  e.lastSeen = frame_;
  if (e.copy.texture) return &e.copy;
  if (e.firstSeen == frame_) return nullptr;
  targetChanged = true;
  if (!Bake(r, e)) {
    entries_.erase(it);
    return nullptr;
  }
  return &e.copy;
}

bool SdlBlitCache::Bake(const Request& r, Entry& e) {
  // The destination rotated about its pivot (SDL turns clockwise on a y-down screen).
  const float rad = r.angle * kDeg2Rad, c = std::cos(rad), s = std::sin(rad);
  const float xs[4] = {-r.centerX, r.width - r.centerX, r.width - r.centerX, -r.centerX};
  const float ys[4] = {-r.centerY, -r.centerY, r.height - r.centerY, r.height - r.centerY};
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (int i = 0; i < 4; ++i) {
    const float x = xs[i] * c - ys[i] * s, y = xs[i] * s + ys[i] * c;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  const float originX = std::floor(minX + 1e-3f), originY = std::floor(minY + 1e-3f);
  const int w = std::max(1, int(std::ceil(maxX - 1e-3f) - originX));
  const int h = std::max(1, int(std::ceil(maxY - 1e-3f) - originY));

  SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) return false;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, copy);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);

  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(r.texture, &mode);
  // Copied without blending: the copy takes the texture's colour and alpha as they are.
  SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(r.texture, uint8_t(r.tint >> 24), uint8_t(r.tint >> 16), uint8_t(r.tint >> 8));
  SDL_SetTextureAlphaMod(r.texture, uint8_t(r.tint));
  const SDL_Rect src{r.sourceX, r.sourceY, r.sourceW, r.sourceH};
  const SDL_FRect dst{-originX - r.centerX, -originY - r.centerY, float(r.width), float(r.height)};
  const SDL_FPoint center{r.centerX, r.centerY};
  SDL_RenderCopyExF(renderer_, r.texture, &src, &dst, r.angle, &center, static_cast<SDL_RendererFlip>(r.flip));
  // Kept as a streaming texture, whose pixels the renderer can read to blend the copy itself.
  SDL_Texture* readable = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  void* pixels = nullptr;
  int pitch = 0;
  if (readable && SDL_LockTexture(readable, nullptr, &pixels, &pitch) == 0) {
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    SDL_UnlockTexture(readable);
    if (read) {
      SDL_DestroyTexture(copy);
      copy = readable;
      readable = nullptr;
    }
  }
  if (readable) SDL_DestroyTexture(readable);
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetTextureBlendMode(r.texture, mode);
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  // An upright copy at full alpha of an opaque texture that fills its whole rectangle covers
  // what it is drawn over: it is copied without blending.
  if (r.angle == 0 && (r.tint & 0xffu) == 0xffu && dst.x == 0 && dst.y == 0 && r.width == w && r.height == h &&
      SdlTextureCache::IsOpaque(r.texture)) {
    SdlTextureCache::MarkOpaque(copy);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
  }

  e.copy = {copy, originX, originY};
  e.bytes = size_t(w) * size_t(h) * 4;
  bytes_ += e.bytes;
  ++baked_;
  // Over budget: the copies drawn longest ago go first.
  while (bytes_ > maxBytes_) {
    Entry* oldest = nullptr;
    for (auto& [k, other] : entries_)
      if (other.copy.texture && &other != &e && (!oldest || other.lastSeen < oldest->lastSeen)) oldest = &other;
    if (!oldest) break;
    Drop(*oldest);
  }
  return true;
}

void SdlBlitCache::Forget(SDL_Texture* texture) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->first.texture == texture) {
      Drop(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlBlitCache::NextFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    const uint64_t idle = frame_ - e.lastSeen;
    if ((!e.copy.texture && idle > kCandidateFrames) || (e.copy.texture && idle > kKeepFrames)) {
      Drop(e);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
