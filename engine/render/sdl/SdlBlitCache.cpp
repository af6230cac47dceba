#include "engine/render/sdl/SdlBlitCache.h"

#include "engine/render/sdl/SdlTextureCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/Math.h"

namespace engine {
namespace {

// A request seen once is forgotten after this many frames without being seen again.
constexpr uint64_t kCandidateFrames = 2;
// A baked copy not drawn for this many frames (about two seconds) is dropped.
constexpr uint64_t kKeepFrames = 240;
// A copy refused for want of room is tried again after this many frames (about half a second).
constexpr uint64_t kRefusedFrames = 60;
// Copies larger than this (pixels) are not worth the memory: a full-screen background blits
// 1:1 anyway.
constexpr int kMaxCopySide = 2048;
// Drawing this many bytes of copies first seen in one frame means a new screen (see NextFrame).
constexpr size_t kNewScreenBytes = size_t(4) << 20;
// A sprite's copy this large lets its source's pixels go as soon as they are drawn into it.
constexpr size_t kLargeCopyBytes = size_t(4) << 20;

}  // namespace

size_t SdlBlitCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<uint64_t>{}(k.source);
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
  for (auto& [key, mesh] : meshes_) Drop(mesh.entry);
}

// Leaves the entry in the table, now without a copy; a second call changes nothing because the
// size is already zero.
void SdlBlitCache::Drop(Entry& entry) {
  if (entry.copy.texture) SDL_DestroyTexture(entry.copy.texture);
  entry.copy.texture = nullptr;
  bytes_ -= entry.bytes;
  entry.bytes = 0;
}

SdlBlitCache::Key SdlBlitCache::KeyOf(const Request& r) {
  return {r.source,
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
}

SDL_Rect SdlBlitCache::OnSurface(int atX, int atY, int w, int h, int surfaceW, int surfaceH) {
  const SDL_Rect whole{0, 0, w, h};
  if (surfaceW <= 0 || surfaceH <= 0) return whole;
  const int x0 = std::max(0, -atX), y0 = std::max(0, -atY);
  const int x1 = std::min(w, surfaceW - atX), y1 = std::min(h, surfaceH - atY);
  // Off the surface altogether: nothing to cut by.
  if (x1 <= x0 || y1 <= y0) return whole;
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect SdlBlitCache::Needed(const Request& r, float originX, float originY, int w, int h) {
  // Where the whole copy's corner lands, as the draw places it.
  const int atX = int(std::lround(r.pivotX + originX)), atY = int(std::lround(r.pivotY + originY));
  return OnSurface(atX, atY, w, h, r.surfaceW, r.surfaceH);
}

bool SdlBlitCache::Keeps(const Entry& e, const SDL_Rect& need) {
  return need.x >= e.keptX && need.y >= e.keptY && need.x + need.w <= e.keptX + e.keptW &&
         need.y + need.h <= e.keptY + e.keptH;
}

bool SdlBlitCache::Covers(const Entry& e, const Request& r) {
  return Keeps(e, Needed(r, e.copy.originX, e.copy.originY, e.fullW, e.fullH));
}

bool SdlBlitCache::Holds(const Request& r) const {
  const auto it = entries_.find(KeyOf(r));
  return it != entries_.end() && it->second.copy.texture && Covers(it->second, r);
}

const SdlBlitCache::Copy* SdlBlitCache::Find(const Request& r, bool& targetChanged) {
  targetChanged = false;
  if (r.width <= 0 || r.height <= 0 || r.width > kMaxCopySide || r.height > kMaxCopySide) return nullptr;
  auto [it, inserted] = entries_.try_emplace(KeyOf(r));
  Entry& e = it->second;
  if (inserted) {
    e.firstSeen = frame_;
    newBytes_ += size_t(r.width) * size_t(r.height) * 4;
  }
  e.lastSeen = frame_;
  if (e.copy.texture) {
    if (Covers(e, r)) return &e.copy;
    // Drawn where more of it shows than was kept: baked again, and kept whole from now on.
    Drop(e);
    e.whole = true;
  }
  if (e.firstSeen == frame_ || frame_ < e.refusedUntil || !r.texture) return nullptr;
  targetChanged = true;
  const bool largeSource = IsLarge(r.texture);  // asked first: a bake may let the pixels go
  if (!Bake(r, e)) {
    if (frame_ >= e.refusedUntil) entries_.erase(it);
    return nullptr;
  }
  if (largeSource) LastCopyBaked(r.source);
  return &e.copy;
}

bool SdlBlitCache::IsLarge(SDL_Texture* texture) {
  int w = 0, h = 0;
  return SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0 && size_t(w) * size_t(h) * 4 >= kLargeCopyBytes;
}

void SdlBlitCache::LastCopyBaked(uint64_t source) {
  if (!onSourceDrawn_) return;
  // Drawn in the last frame without a copy and not yet in this one: it will want the pixels.
  const auto awaited = [&](const Entry& e) { return !e.copy.texture && e.lastSeen + 1 == frame_; };
  for (const auto& [key, e] : entries_)
    if (key.source == source && awaited(e)) return;
  for (const auto& [key, mesh] : meshes_)
    if (mesh.source == source && awaited(mesh.entry)) return;
  onSourceDrawn_(source);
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

  const SDL_Rect keep = e.whole ? SDL_Rect{0, 0, w, h} : Needed(r, originX, originY, w, h);
  const size_t bytes = size_t(keep.w) * size_t(keep.h) * 4;
  if (!MakeRoom(e, bytes)) return false;
  const SDL_Rect src{r.sourceX, r.sourceY, r.sourceW, r.sourceH};
  const SDL_FRect dst{-originX - r.centerX, -originY - r.centerY, float(r.width), float(r.height)};
  // An upright copy at full alpha of an opaque texture that fills its whole rectangle covers
  // what it is drawn over: it is copied without blending. (Asked before baking: the source's
  // pixels may be let go once drawn.)
  const bool covers = r.angle == 0 && (r.tint & 0xffu) == 0xffu && dst.x == 0 && dst.y == 0 && r.width == w &&
                      r.height == h && SdlTextureCache::IsOpaque(r.texture);
  SDL_Texture* copy = Render(w, h, [&] {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(r.texture, &mode);
    // Copied without blending: the copy takes the texture's colour and alpha as they are.
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(r.texture, uint8_t(r.tint >> 24), uint8_t(r.tint >> 16), uint8_t(r.tint >> 8));
    SDL_SetTextureAlphaMod(r.texture, uint8_t(r.tint));
    const SDL_FPoint center{r.centerX, r.centerY};
    SDL_RenderCopyExF(renderer_, r.texture, &src, &dst, r.angle, &center, static_cast<SDL_RendererFlip>(r.flip));
    SDL_SetTextureBlendMode(r.texture, mode);
    if (size_t(w) * size_t(h) * 4 >= kLargeCopyBytes && onSourceDrawn_) onSourceDrawn_(r.source);
  }, &keep);
  if (!copy) return false;
  e.copy = {nullptr, originX, originY};
  if (covers) {
    SdlTextureCache::MarkOpaque(copy);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
  }
  Added(e, copy, w, h, keep, !covers);
  return true;
}

SDL_Texture* SdlBlitCache::TrimClear(SDL_Texture* copy, SDL_Rect& box) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(copy, nullptr, &pixels, &pitch) != 0) return copy;
  const auto row = [&](int y) { return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + y * pitch); };
  // The box of the pixels with any alpha (ARGB8888: the top byte).
  int x0 = box.w, y0 = box.h, x1 = 0, y1 = 0;
  for (int y = 0; y < box.h; ++y) {
    const uint32_t* p = row(y);
    int first = 0;
    while (first < box.w && (p[first] >> 24) == 0) ++first;
    if (first == box.w) continue;
    int last = box.w - 1;
    while ((p[last] >> 24) == 0) --last;
    x0 = std::min(x0, first);
    x1 = std::max(x1, last + 1);
    y0 = std::min(y0, y);
    y1 = y + 1;
  }
  // All clear: one clear pixel stands for it.
  if (x1 <= x0) x0 = y0 = 0, x1 = y1 = 1;
  const int w = x1 - x0, h = y1 - y0;
  // Not worth a second texture for less than an eighth.
  SDL_Texture* trimmed = size_t(w) * size_t(h) * 8 <= size_t(box.w) * size_t(box.h) * 7
                             ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h)
                             : nullptr;
  void* to = nullptr;
  int toPitch = 0;
  if (trimmed && SDL_LockTexture(trimmed, nullptr, &to, &toPitch) == 0) {
    for (int y = 0; y < h; ++y)
      std::memcpy(static_cast<uint8_t*>(to) + y * toPitch, row(y0 + y) + x0, size_t(w) * 4);
    SDL_UnlockTexture(trimmed);
    SDL_UnlockTexture(copy);
    SDL_DestroyTexture(copy);
    SDL_SetTextureBlendMode(trimmed, SDL_BLENDMODE_BLEND);
    box = {x0, y0, w, h};
    return trimmed;
  }
  if (trimmed) SDL_DestroyTexture(trimmed);
  SDL_UnlockTexture(copy);
  return copy;
}

SDL_Texture* SdlBlitCache::Render(int w, int h, const std::function<void()>& draw, const SDL_Rect* keep) {
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  draw();
  // Kept as a streaming texture, whose pixels the renderer can read to blend the copy itself.
  const SDL_Rect all{0, 0, w, h};
  if (!keep) keep = &all;
  SDL_Texture* copy =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, keep->w, keep->h);
  void* pixels = nullptr;
  int pitch = 0;
  bool read = false;
  if (copy && SDL_LockTexture(copy, nullptr, &pixels, &pitch) == 0) {
    read = SDL_RenderReadPixels(renderer_, keep, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    SDL_UnlockTexture(copy);
    if (read) std::swap(copy, target);
  }
  if (copy) SDL_DestroyTexture(copy);
  // Unread, the target itself serves, but only as the whole copy.
  if (!read && (keep->w != w || keep->h != h)) {
    SDL_DestroyTexture(target);
    target = nullptr;
  }
  SDL_SetRenderTarget(renderer_, previous);
  if (target) SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
  return target;
}

bool SdlBlitCache::MakeRoom(Entry& e, size_t bytes) {
  // Over budget: the copies drawn longest ago go first, but never one drawn in this frame or the
  // last: it would only be baked again next frame, and the next, at far more than a slow draw.
  while (bytes_ + bytes > maxBytes_) {
    Entry* oldest = nullptr;
    const auto consider = [&](Entry& other) {
      if (other.copy.texture && other.lastSeen + 1 < frame_ && (!oldest || other.lastSeen < oldest->lastSeen))
        oldest = &other;
    };
    for (auto& [k, other] : entries_) consider(other);
    for (auto& [k, mesh] : meshes_) consider(mesh.entry);
    if (!oldest) {
      e.refusedUntil = frame_ + kRefusedFrames;
      return false;
    }
    Drop(*oldest);
  }
  return true;
}

void SdlBlitCache::Added(Entry& e, SDL_Texture* copy, int fullW, int fullH, SDL_Rect keep, bool blends) {
  SDL_Rect trimmed{0, 0, keep.w, keep.h};
  if (blends) copy = TrimClear(copy, trimmed);
  e.copy.texture = copy;
  e.copy.cropX = keep.x + trimmed.x;
  e.copy.cropY = keep.y + trimmed.y;
  e.fullW = fullW;
  e.fullH = fullH;
  e.keptX = keep.x;
  e.keptY = keep.y;
  e.keptW = keep.w;
  e.keptH = keep.h;
  e.bytes = size_t(trimmed.w) * size_t(trimmed.h) * 4;
  bytes_ += e.bytes;
  ++baked_;
}

const SdlBlitCache::Copy* SdlBlitCache::FindMesh(uint64_t source, SDL_Texture* texture,
                                                 std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                                                 int surfaceW, int surfaceH, bool& targetChanged) {
  targetChanged = false;
  if (!texture || vertices.empty()) return nullptr;
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const SDL_Vertex& v : vertices) {
    minX = std::min(minX, v.position.x);
    minY = std::min(minY, v.position.y);
    maxX = std::max(maxX, v.position.x);
    maxY = std::max(maxY, v.position.y);
  }
  const float originX = std::floor(minX), originY = std::floor(minY);
  const int w = int(std::ceil(maxX) - originX), h = int(std::ceil(maxY) - originY);
  if (w <= 0 || h <= 0 || w > kMaxCopySide || h > kMaxCopySide) return nullptr;
  // Moved to the box's corner: a mesh drawn alike somewhere else is the same copy. The origin is
  // whole pixels, so that the moved positions keep their fractions exactly.
  scratch_.assign(vertices.begin(), vertices.end());
  for (SDL_Vertex& v : scratch_) v.position = {v.position.x - originX, v.position.y - originY};
  size_t h64 = std::hash<uint64_t>{}(source);
  const auto mix = [&h64](const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h64 = (h64 ^ p[i]) * 0x100000001b3ull;
  };
  mix(scratch_.data(), scratch_.size() * sizeof(SDL_Vertex));
  mix(indices.data(), indices.size_bytes());
  const auto same = [&](const MeshEntry& m) {
    return m.source == source && m.indices.size() == indices.size() && m.vertices.size() == scratch_.size() &&
           std::equal(m.indices.begin(), m.indices.end(), indices.begin()) &&
           std::memcmp(m.vertices.data(), scratch_.data(), scratch_.size() * sizeof(SDL_Vertex)) == 0;
  };
  auto it = meshes_.find(h64);
  if (it != meshes_.end() && !same(it->second)) {
    Drop(it->second.entry);
    meshes_.erase(it);
    it = meshes_.end();
  }
  if (it == meshes_.end()) {
    MeshEntry fresh;
    fresh.source = source;
    fresh.vertices = scratch_;
    fresh.indices.assign(indices.begin(), indices.end());
    fresh.entry.firstSeen = frame_;
    newBytes_ += size_t(w) * size_t(h) * 4;
    it = meshes_.emplace(h64, std::move(fresh)).first;
  }
  MeshEntry& m = it->second;
  m.texture = texture;  // the same pixels, perhaps rasterised again since
  m.entry.lastSeen = frame_;
  m.originX = int(originX);
  m.originY = int(originY);
  const SDL_Rect need = OnSurface(m.originX, m.originY, w, h, surfaceW, surfaceH);
  if (m.entry.copy.texture && !Keeps(m.entry, need)) {
    // Drawn where more of it shows than was kept: baked again, and kept whole from now on.
    Drop(m.entry);
    m.entry.whole = true;
  }
  if (!m.entry.copy.texture) {
    if (m.entry.firstSeen == frame_ || frame_ < m.entry.refusedUntil) return nullptr;
    targetChanged = true;
    const bool largeSource = IsLarge(texture);
    if (!BakeMesh(m, w, h, m.entry.whole ? SDL_Rect{0, 0, w, h} : need)) {
      if (frame_ >= m.entry.refusedUntil) meshes_.erase(it);
      return nullptr;
    }
    if (largeSource) LastCopyBaked(source);
  }
  m.entry.copy.originX = float(m.originX);
  m.entry.copy.originY = float(m.originY);
  return &m.entry.copy;
}

bool SdlBlitCache::BakeMesh(MeshEntry& m, int w, int h, SDL_Rect keep) {
  if (!MakeRoom(m.entry, size_t(keep.w) * size_t(keep.h) * 4)) return false;
  SDL_Texture* copy = Render(w, h, [&] {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(m.texture, &mode);
    // Drawn without blending: the triangles do not overlap, so each pixel takes the texel (times
    // the vertex colour) as it is, as a sprite's baked copy does.
    SDL_SetTextureBlendMode(m.texture, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, m.texture, m.vertices.data(), int(m.vertices.size()),
                       m.indices.empty() ? nullptr : m.indices.data(), int(m.indices.size()));
    SDL_SetTextureBlendMode(m.texture, mode);
  }, &keep);
  if (!copy) return false;
  Added(m.entry, copy, w, h, keep, true);
  return true;
}

void SdlBlitCache::Forget(uint64_t source) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->first.source == source) {
      Drop(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source == source) {
      Drop(it->second.entry);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlBlitCache::NextFrame() {
  ++frame_;
  // A frame that drew a new screen's worth of copies for the first time: the copies of the screen
  // it replaced, not drawn in it, go now rather than after the keeping time, before the next
  // frame bakes the new ones, so that the two screens are not held together (a level's walls
  // and the home screen's rays).
  const bool newScreen = newBytes_ >= kNewScreenBytes;
  newBytes_ = 0;
  const auto expired = [&](Entry& e) {
    const uint64_t idle = frame_ - e.lastSeen;
    const uint64_t keep = newScreen ? 1 : kKeepFrames;
    if ((e.copy.texture || idle <= kCandidateFrames) && (!e.copy.texture || idle <= keep)) return false;
    Drop(e);
    return true;
  };
  for (auto it = entries_.begin(); it != entries_.end();) it = expired(it->second) ? entries_.erase(it) : std::next(it);
  for (auto it = meshes_.begin(); it != meshes_.end();) it = expired(it->second.entry) ? meshes_.erase(it) : std::next(it);
}

}  // namespace engine
