#include "engine/render/sdl/SdlTextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kMinBucket = 4;
// 2^11.5: a portrait background on a high-DPI phone still fits, and no raster passes 33 MB.
constexpr int kMaxBucket = 2896;
// Buckets are 2^(k / kStepsPerOctave) pixels.
constexpr int kStepsPerOctave = 4;
// A raster also serves draws this many steps smaller than itself.
constexpr int kReuseSteps = 2;
// Drawing into a render target, a raster down to four steps (half) smaller than wanted serves.
constexpr int kTargetReuseSteps = 4;
constexpr size_t kMaxRastersPerFile = 4;

int Ladder(int k) { return int(std::lround(std::exp2(double(k) / kStepsPerOctave))); }

int StepFor(float pixels) {
  const double p = std::clamp<double>(std::ceil(pixels - 1e-3), kMinBucket, kMaxBucket);
  int k = int(std::ceil(std::log2(p) * kStepsPerOctave - 1e-6));
  while (Ladder(k) < p) ++k;
  while (k > 0 && Ladder(k - 1) >= p) --k;
  return k;
}

bool EndsWithSvg(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".svg";
}

// The value of attribute `name` in the root <svg ...> tag as a length in pixels: a plain number
// or one ending in "px". Nothing for other units, percentages or a missing attribute.
std::optional<float> SvgRootLength(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // A whole attribute name: preceded by a space, followed by optional spaces and '='.
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    size_t i = at + name.size();
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
    const char quote = tag[i++];
    const size_t close = tag.find(quote, i);
    if (close == std::string_view::npos) return std::nullopt;
    std::string value(tag.substr(i, close - i));
    if (value.size() > 2 && value.compare(value.size() - 2, 2, "px") == 0) value.resize(value.size() - 2);
    char* end = nullptr;
    const float v = std::strtof(value.c_str(), &end);
    if (end == value.c_str() || *end != '\0' || !(v > 0) || !std::isfinite(v)) return std::nullopt;
    return v;
  }
  return std::nullopt;
}

// The natural size of an SVG document as its root tag states it. Reading the tag is what lets a
// large background be opened without drawing it once at full size just to learn its size (a
// 1080 × 2340 drawing costs more than the rest of the boot).
std::optional<Vec2> SvgDeclaredSize(std::string_view svg) {
  const size_t open = svg.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  const size_t close = svg.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view tag = svg.substr(open + 4, close - open - 4);
  const std::optional<float> w = SvgRootLength(tag, "width"), h = SvgRootLength(tag, "height");
  if (!w || !h) return std::nullopt;
  return Vec2{*w, *h};
}

}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, bool linearFiltering)
    : renderer_(renderer), linear_(linearFiltering) {
  entries_.emplace_back();
}

SdlTextureCache::~SdlTextureCache() {
  for (auto& e : entries_)
    if (e.live) Free(e);
}

int SdlTextureCache::BucketFor(float pixels) { return Ladder(StepFor(pixels)); }

int SdlTextureCache::Live() const {
  return int(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; }));
}

SdlTextureCache::Entry* SdlTextureCache::Find(TextureId id) {
  if (!id.IsValid() || id.index >= entries_.size()) return nullptr;
  Entry& e = entries_[id.index];
  return e.live && e.generation == id.generation ? &e : nullptr;
}

const SdlTextureCache::Entry* SdlTextureCache::Find(TextureId id) const {
  return const_cast<SdlTextureCache*>(this)->Find(id);
}

TextureId SdlTextureCache::Allocate(Entry entry) {
  uint32_t index = 0;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
    entry.generation = entries_[index].generation;
  } else {
    index = uint32_t(entries_.size());
    entries_.emplace_back();
    entry.generation = 1;
  }
  entry.live = true;
  entries_[index] = std::move(entry);
  return {index, entries_[index].generation};
}

void SdlTextureCache::Destroy(SDL_Texture* texture) {
  if (!texture) return;
  if (onDestroy_) onDestroy_(texture);
  SDL_DestroyTexture(texture);
}

void SdlTextureCache::Free(Entry& e) {
  Destroy(e.texture);
  for (auto& r : e.rasters) Destroy(r.texture);
  const uint32_t next = e.generation + 1 == 0 ? 1 : e.generation + 1;
  e = Entry{};
  e.generation = next;
  free_.push_back(uint32_t(&e - entries_.data()));
}

namespace {

// Marks opaque textures through SDL's user data (only its address matters).
const char kOpaque = 0;

// Whether `surface` is opaque: full alpha everywhere, but for the outermost ring of pixels where
// 94 % will do — a full-bleed picture rasterised at a size its outline does not divide into
// whole pixels comes out with a faintly soft edge — which is then made fully opaque.
bool MakeOpaque(SDL_Surface* surface) {
  constexpr uint32_t kEdgeAlpha = 240;
  const SDL_PixelFormat* f = surface->format;
  if (f->BytesPerPixel != 4) return false;
  if (f->Amask == 0) return true;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const auto row = [&](int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch); };
  bool opaque = true;
  for (int y = 0; y < surface->h && opaque; ++y) {
    const uint32_t* pixels = row(y);
    const bool edgeRow = y == 0 || y == surface->h - 1;
    for (int x = 0; x < surface->w; ++x) {
      const uint32_t alpha = (pixels[x] & f->Amask) >> f->Ashift;
      const bool edge = edgeRow || x == 0 || x == surface->w - 1;
      if (alpha == 255 || (edge && alpha >= kEdgeAlpha)) continue;
      opaque = false;
      break;
    }
  }
  if (opaque) {
    for (int y = 0; y < surface->h; ++y) {
      uint32_t* pixels = row(y);
      const bool edgeRow = y == 0 || y == surface->h - 1;
      for (int x = 0; x < surface->w; x += (edgeRow || x == surface->w - 1) ? 1 : std::max(1, surface->w - 1))
        pixels[x] |= f->Amask;
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return opaque;
}

}  // namespace

void SdlTextureCache::MarkOpaque(SDL_Texture* texture) {
  SDL_SetTextureUserData(texture, const_cast<char*>(&kOpaque));
}

bool SdlTextureCache::IsOpaque(SDL_Texture* texture) { return texture && SDL_GetTextureUserData(texture) == &kOpaque; }

SDL_Texture* SdlTextureCache::Upload(void* sdlSurface) {
  auto* surface = static_cast<SDL_Surface*>(sdlSurface);
  // Textures in the renderer's own format (ARGB8888, that of the window and of baked copies):
  // SDL's software blitter has fast paths only between surfaces of one format, and images and
  // rasters arrive as ABGR8888.
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
      SDL_FreeSurface(surface);
      surface = converted;
    }
  }
  const bool opaque = MakeOpaque(surface);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) {
    Log::Error(std::string("texture upload failed: ") + SDL_GetError());
    return nullptr;
  }
  if (opaque) MarkOpaque(texture);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return texture;
}

TextureId SdlTextureCache::Load(const std::string& path) {
  if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
  TextureId& cached = byPath_[path];  // stays null on failure: misses are cached too

  Entry e;
  e.path = path;
  if (EndsWithSvg(path)) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      Log::Warning("texture \"" + path + "\" not found");
      return cached;
    }
    e.svg.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    e.kind = Kind::Svg;
    if (const std::optional<Vec2> declared = SvgDeclaredSize({e.svg.data(), e.svg.size()})) {
      // A document that does not parse shows up when it is first drawn (and is then skipped).
      e.size = *declared;
      cached = Allocate(std::move(e));
      return cached;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(e.svg.data(), int(e.svg.size()));
    SDL_Surface* natural = rw ? IMG_LoadSVG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!natural) {
      Log::Warning("texture \"" + path + "\" is not a readable SVG: " + IMG_GetError());
      return cached;
    }
    e.kind = Kind::Svg;
    e.size = {float(natural->w), float(natural->h)};
    SDL_FreeSurface(natural);
  } else {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
      Log::Warning("texture \"" + path + "\" cannot be loaded: " + IMG_GetError());
      return cached;
    }
    e.kind = Kind::Bitmap;
    e.size = {float(surface->w), float(surface->h)};
    if (renderer_) {
      e.texture = Upload(surface);
      if (!e.texture) return cached;
    } else {
      SDL_FreeSurface(surface);
    }
  }
  cached = Allocate(std::move(e));
  return cached;
}

TextureId SdlTextureCache::Create(const Image& image) {
  if (image.Empty()) {
    Log::Warning("CreateTexture: empty image");
    return {};
  }
  Entry e;
  e.kind = Kind::Bitmap;
  e.size = {float(image.Width()), float(image.Height())};
  if (renderer_) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.Bytes().data()), image.Width(),
                                                              image.Height(), 32, image.Width() * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
      Log::Error(std::string("CreateTexture failed: ") + SDL_GetError());
      return {};
    }
    e.texture = Upload(surface);
    if (!e.texture) return {};
  }
  return Allocate(std::move(e));
}

TextureId SdlTextureCache::CreateTarget(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Warning("CreateRenderTarget: size " + std::to_string(width) + "x" + std::to_string(height) + " has no pixels");
    return {};
  }
  Entry e;
  e.kind = Kind::Target;
  e.size = {float(width), float(height)};
  if (renderer_) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
        (width > info.max_texture_width || height > info.max_texture_height)) {
      Log::Warning("CreateRenderTarget: " + std::to_string(width) + "x" + std::to_string(height) +
                   " exceeds the renderer's limit of " + std::to_string(info.max_texture_width) + "x" +
                   std::to_string(info.max_texture_height));
      return {};
    }
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!e.texture) {
      Log::Error(std::string("CreateRenderTarget failed: ") + SDL_GetError());
      return {};
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, e.texture);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, previous);
  }
  return Allocate(std::move(e));
}

void SdlTextureCache::Release(TextureId id) {
  Entry* e = Find(id);
  if (!e) return;
  if (!e->path.empty()) {
    Log::Warning("ReleaseTexture: \"" + e->path + "\" is a cached file texture and stays loaded");
    return;
  }
  Free(*e);
}

Vec2 SdlTextureCache::Size(TextureId id) const {
  const Entry* e = Find(id);
  return e ? e->size : Vec2{};
}

bool SdlTextureCache::IsTarget(TextureId id) const {
  const Entry* e = Find(id);
  return e && e->kind == Kind::Target;
}

SDL_Texture* SdlTextureCache::Resolve(TextureId id, float pixelsPerUnit) {
  Entry* e = Find(id);
  if (!e || !renderer_) return nullptr;
  if (e->kind != Kind::Svg) return e->texture;

  const int step = StepFor(pixelsPerUnit * std::max(e->size.x, e->size.y));
  const int wanted = Ladder(step), largestServing = Ladder(step + kReuseSteps);
  Raster* best = nullptr;
  for (auto& r : e->rasters)
    if (r.bucket >= wanted && r.bucket <= largestServing && (!best || r.bucket < best->bucket)) best = &r;
  if (!best && passDepth_ > 0) {
    // A one-off picture: the largest raster somewhat smaller than wanted does.
    const int smallestServing = Ladder(step - kTargetReuseSteps);
    for (auto& r : e->rasters)
      if (r.bucket >= smallestServing && r.bucket < wanted && (!best || r.bucket > best->bucket)) best = &r;
  }
  if (best) {
    best->lastUse = frame_;
    return best->texture;
  }
  if (e->broken) return nullptr;
  return Rasterise(*e, wanted);
}

SDL_Texture* SdlTextureCache::Rasterise(Entry& e, int bucket) {
  const float scale = bucket / std::max({e.size.x, e.size.y, 1.0f});
  const int w = std::max(1, int(std::lround(e.size.x * scale)));
  const int h = std::max(1, int(std::lround(e.size.y * scale)));
  SDL_RWops* rw = SDL_RWFromConstMem(e.svg.data(), int(e.svg.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  SDL_Texture* texture = surface ? Upload(surface) : nullptr;
  if (!texture) {
    Log::Warning("texture \"" + e.path + "\" cannot be rasterised at " + std::to_string(w) + "x" + std::to_string(h));
    e.broken = true;
    return nullptr;
  }
  ++rasterisations_;
  if (e.rasters.size() >= kMaxRastersPerFile) {
    auto oldest = std::min_element(e.rasters.begin(), e.rasters.end(),
                                   [](const Raster& a, const Raster& b) { return a.lastUse < b.lastUse; });
    Destroy(oldest->texture);
    e.rasters.erase(oldest);
  }
  e.rasters.push_back({bucket, texture, frame_, passDepth_ > 0});
  targetRasters_ = targetRasters_ || passDepth_ > 0;
  return texture;
}

void SdlTextureCache::NextFrame() {
  const uint64_t ended = frame_++;
  if (!targetRasters_) return;
  targetRasters_ = false;
  for (Entry& e : entries_) {
    std::erase_if(e.rasters, [&](const Raster& r) {
      const bool unused = r.forTarget && r.lastUse < ended;
      if (unused) Destroy(r.texture);
      else targetRasters_ = targetRasters_ || r.forTarget;
      return unused;
    });
  }
}

}  // namespace engine
