#include "engine/render/sdl/SdlTextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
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
// Files whose whole raster would pass this many pixels (4 MB) may be rasterised in part, when
// the region needed is at most half of it.
constexpr double kPartMinPixels = 1 << 20;
constexpr double kPartMaxShare = 0.5;
// A part reaches this share of the seen size past each side (at least kPartGrid pixels), on a
// grid of kPartGrid pixels: the view can drift (a camera shake, a parallax layer) before a new
// part is needed. Level cameras stand still, and each part is several megabytes at 1080 × 2340.
constexpr float kPartMargin = 0.1f;
constexpr int kPartGrid = 64;
constexpr size_t kMaxPartsPerFile = 2;
// An SVG raster not drawn for this many frames (two to four seconds) is freed: a screen that
// closed leaves nothing behind (the home screen's background alone is 10 MB at 1080 × 2340), and
// the file is rasterised again, to the same pixels, if it is drawn again. Looked for every
// kIdleSweepFrames frames.
constexpr uint64_t kIdleFrames = 240;
constexpr uint64_t kIdleSweepFrames = 30;
// A frame that rasterises this many bytes or more opened a new screen (a level's kitchen walls
// are 15 MB at 1080 × 2340): the pixels of whatever it did not draw — the screen it replaced —
// go at once instead of after the idle time, so that the two are not held together, and the
// new screen's copies are baked without them. Their records stay (see dormant records above).
constexpr size_t kNewScreenBytes = size_t(4) << 20;

// Sizes are rounded to whole pixels: step 26 is 90.5, so 91, and step 27 is 107.6, so 108.
int Ladder(int k) { return int(std::lround(std::exp2(double(k) / kStepsPerOctave))); }

// The lowest step whose rounded size covers `pixels`, within the bucket limits. 100 pixels gives
// log2 × 4 = 26.6, so step 27 and a 108 pixel bucket.
int StepFor(float pixels) {
  // The small subtraction keeps float noise such as 100.0004 from being rounded up to 101.
  const double p = std::clamp<double>(std::ceil(pixels - 1e-3), kMinBucket, kMaxBucket);
  // The logarithm ignores the rounding in Ladder, so the loops settle the step against the real
  // sizes. For 91 it gives 26.03, hence 27, but step 26 already rounds to 91 and the second loop
  // goes back to it.
  int k = int(std::ceil(std::log2(p) * kStepsPerOctave - 1e-6));
  while (Ladder(k) < p) ++k;
  while (k > 0 && Ladder(k - 1) >= p) --k;
  return k;
}

// Ignores case, so "ICON.SVG" counts too. The length check keeps `size() - 4` from wrapping on
// short paths.
bool EndsWithSvg(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".svg";
}

// The value of attribute `name` in the root <svg ...> tag as a length in pixels: a plain number
// or one ending in "px". Nothing for other units, percentages or a missing attribute.
std::optional<float> SvgRootLength(std::string_view tag, std::string_view name) {
  // The name can also occur inside another one: "width" is found in "stroke-width", where the
  // character before it is '-', so the search goes on.
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // A whole attribute name: preceded by a space, followed by optional spaces and '='.
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    size_t i = at + name.size();
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    // From here on the attribute itself has been found, so a malformed value ends the search
    // instead of moving to a later match.
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
    const char quote = tag[i++];
    const size_t close = tag.find(quote, i);
    if (close == std::string_view::npos) return std::nullopt;
    std::string value(tag.substr(i, close - i));
    if (value.size() > 2 && value.compare(value.size() - 2, 2, "px") == 0) value.resize(value.size() - 2);
    char* end = nullptr;
    const float v = std::strtof(value.c_str(), &end);
    // The whole text must be consumed, which turns away "100%" and "10em". `!(v > 0)` rejects
    // zero, negatives and NaN alike.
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
  // The slice starts right after "<svg", so it still holds the space that SvgRootLength needs
  // before the first attribute.
  const std::string_view tag = svg.substr(open + 4, close - open - 4);
  const std::optional<float> w = SvgRootLength(tag, "width"), h = SvgRootLength(tag, "height");
  // One known side is not enough; Load then falls back to drawing the document to measure it.
  if (!w || !h) return std::nullopt;
  return Vec2{*w, *h};
}

// The root tag's viewBox (x, y, width, height); nothing when it is absent or malformed.
std::optional<Rect> SvgViewBox(std::string_view tag) {
  for (size_t at = tag.find("viewBox"); at != std::string_view::npos; at = tag.find("viewBox", at + 1)) {
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    const size_t open = tag.find_first_of("\"'", at);
    if (open == std::string_view::npos) return std::nullopt;
    const size_t close = tag.find(tag[open], open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::string value(tag.substr(open + 1, close - open - 1));
    std::replace(value.begin(), value.end(), ',', ' ');
    float v[4];
    const char* p = value.c_str();
    for (float& f : v) {
      char* end = nullptr;
      f = std::strtof(p, &end);
      if (end == p || !std::isfinite(f)) return std::nullopt;
      p = end;
    }
    if (!(v[2] > 0) || !(v[3] > 0)) return std::nullopt;
    return Rect{v[0], v[1], v[2], v[3]};
  }
  return std::nullopt;
}

// `svg` with its root tag showing only `region` (viewBox units) at `w` × `h` pixels: the
// root's own size attributes are renamed out of the way and the new ones put first.
std::string SvgShowingRegion(std::string_view svg, size_t open, size_t close, Rect region, int w, int h) {
  std::string out(svg);
  for (std::string_view name : {"width", "height", "viewBox", "preserveAspectRatio"}) {
    for (size_t at = out.find(name, open); at != std::string::npos && at < close; at = out.find(name, at + 1)) {
      const size_t after = at + name.size();
      if (!std::isspace(static_cast<unsigned char>(out[at - 1]))) continue;
      if (after < out.size() && out[after] != '=' && !std::isspace(static_cast<unsigned char>(out[after]))) continue;
      out[at] = 'x';  // "xidth", "xeight": unknown attributes, ignored
    }
  }
  char attributes[256];
  std::snprintf(attributes, sizeof attributes,
                " width=\"%d\" height=\"%d\" viewBox=\"%.9g %.9g %.9g %.9g\" preserveAspectRatio=\"none\"", w, h,
                double(region.x), double(region.y), double(region.width), double(region.height));
  out.insert(open + 4, attributes);
  return out;
}

}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, bool linearFiltering)
    : renderer_(renderer), linear_(linearFiltering) {
  // Occupies slot 0 with an entry that never becomes live, so Allocate starts handing out indices
  // at 1.
  entries_.emplace_back();
}

// Must run while the renderer still exists, because SDL_DestroyRenderer frees the renderer's
// textures itself. The destroy callback is also called from here.
SdlTextureCache::~SdlTextureCache() {
  for (auto& e : entries_)
    if (e.live) Free(e);
}

int SdlTextureCache::BucketFor(float pixels) { return Ladder(StepFor(pixels)); }

int SdlTextureCache::Live() const {
  return int(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; }));
}

// The generation check makes an old id miss after its slot was freed or reused. The pointer holds
// only until Allocate next grows the vector.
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
    // A reused slot keeps the generation Free advanced it to: after {3, 1} is released, the slot's
    // next id is {3, 2}. It is copied first because the whole slot is overwritten below.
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
  if (onForget_) onForget_(AddressId(texture));
  SDL_DestroyTexture(texture);
}

void SdlTextureCache::Drop(Pixmap& p) {
  if (p.texture) SDL_DestroyTexture(p.texture);
  p.texture = nullptr;
  if (onForget_ && p.id) onForget_(p.id);
}

void SdlTextureCache::Fill(Pixmap& p, SDL_Texture* texture) {
  if (!p.id) p.id = nextRasterId_++;
  p.texture = texture;
  SDL_QueryTexture(texture, nullptr, nullptr, &p.width, &p.height);
  p.opaque = IsOpaque(texture);
  p.lastUse = p.lastPixels = frame_;
  madeBytes_ += size_t(p.width) * size_t(p.height) * 4;
}

SdlTextureCache::Source SdlTextureCache::SourceOf(const Entry& e, Pixmap& p) {
  return {p.id, p.texture, p.width, p.height, p.opaque, uint32_t(&e - entries_.data())};
}

void SdlTextureCache::Free(Entry& e) {
  Destroy(e.texture);
  for (auto& r : e.rasters) Drop(r);
  for (auto& p : e.parts) Drop(p);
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

// Each path is tried once. Every early return below leaves the null id in byPath_, so a failed
// file costs no further disk access and logs no second warning.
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
    // Without a declared size the document is drawn once just to measure it. An empty file makes
    // SDL_RWFromConstMem return null, hence the checks on `rw`. The stream reads straight from
    // e.svg, so it is closed before the entry is moved.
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
      // Headless, the image is decoded only for its size, and Upload is not there to free the
      // surface.
      SDL_FreeSurface(surface);
    }
  }
  cached = Allocate(std::move(e));
  return cached;
}

// The entry has no path, which is what lets Release free it later.
TextureId SdlTextureCache::Create(const Image& image) {
  if (image.Empty()) {
    Log::Warning("CreateTexture: empty image");
    return {};
  }
  Entry e;
  e.kind = Kind::Bitmap;
  e.size = {float(image.Width()), float(image.Height())};
  if (renderer_) {
    // The surface borrows the image's pixels without copying, with rows packed at four bytes per
    // pixel. Upload copies them before this returns, so the image need not outlive the call.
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
    // If the query fails or reports a maximum width of 0, the limit is taken as unknown and
    // SDL_CreateTexture decides.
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
    // A new target's contents are undefined, so it is cleared to transparent. The previous target
    // is put back because this may be called while another one is being drawn to.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, e.texture);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, previous);
  }
  return Allocate(std::move(e));
}

// A stale or null id does nothing. File textures stay because byPath_ would go on returning their
// id to later Load calls.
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
  Source source = ResolveSource(id, pixelsPerUnit);
  return Pixels(source);
}

SDL_Texture* SdlTextureCache::Pixels(Source& source, bool forCopy) {
  if (!source.IsValid() || source.id < kFirstRasterId || source.entry >= entries_.size()) return source.texture;
  Entry& e = entries_[source.entry];
  SDL_Texture* texture = nullptr;
  const auto wake = [&](Pixmap& p, const auto& rasterise) {
    const bool inPass = passDepth_ > 0;
    const uint64_t before = p.lastPixels;
    if (!p.texture && !e.broken) {
      if (SDL_Texture* made = rasterise()) Fill(p, made);
      // Woken for a one-off picture (a camera's snapshot of a level drawn from its copies): it
      // sleeps again once the frame is over. Woken for pictures two frames running, it stays.
      if (p.texture && inPass && p.wokenForTarget + 1 < frame_) p.wokenForTarget = frame_;
    }
    const bool oneOff = inPass && p.wokenForTarget == frame_;
    p.lastPixels = oneOff || forCopy ? before : frame_;
    texture = p.texture;
  };
  for (Raster& r : e.rasters)
    if (r.id == source.id) wake(r, [&] { return RasteriseWhole(e, r.bucket); });
  for (Part& p : e.parts)
    if (p.id == source.id) wake(p, [&] { return RasterisePart(e, p); });
  source.texture = texture;
  return texture;
}

SdlTextureCache::Source SdlTextureCache::ResolveSource(TextureId id, float pixelsPerUnit) {
  Entry* e = Find(id);
  if (!e || !renderer_) return {};
  if (e->kind != Kind::Svg) {
    if (!e->texture) return {};
    int w = 0, h = 0;
    SDL_QueryTexture(e->texture, nullptr, nullptr, &w, &h);
    return {AddressId(e->texture), e->texture, w, h, IsOpaque(e->texture), uint32_t(e - entries_.data())};
  }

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
    return SourceOf(*e, *best);
  }
  if (e->broken || !Rasterise(*e, wanted)) return {};
  return SourceOf(*e, e->rasters.back());
}

SDL_Texture* SdlTextureCache::RasteriseWhole(const Entry& e, int bucket) {
  const float scale = bucket / std::max({e.size.x, e.size.y, 1.0f});
  const int w = std::max(1, int(std::lround(e.size.x * scale)));
  const int h = std::max(1, int(std::lround(e.size.y * scale)));
  SDL_RWops* rw = SDL_RWFromConstMem(e.svg.data(), int(e.svg.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  SDL_Texture* texture = surface ? Upload(surface) : nullptr;
  if (!texture) {
    Log::Warning("texture \"" + e.path + "\" cannot be rasterised at " + std::to_string(w) + "x" + std::to_string(h));
    return nullptr;
  }
  ++rasterisations_;
  return texture;
}

SDL_Texture* SdlTextureCache::Rasterise(Entry& e, int bucket) {
  SDL_Texture* texture = RasteriseWhole(e, bucket);
  if (!texture) {
    e.broken = true;
    return nullptr;
  }
  if (e.rasters.size() >= kMaxRastersPerFile) {
    auto oldest = std::min_element(e.rasters.begin(), e.rasters.end(),
                                   [](const Raster& a, const Raster& b) { return a.lastUse < b.lastUse; });
    Drop(*oldest);
    e.rasters.erase(oldest);
  }
  Raster raster;
  raster.bucket = bucket;
  raster.forTarget = passDepth_ > 0;
  Fill(raster, texture);
  e.rasters.push_back(raster);
  targetRasters_ = targetRasters_ || passDepth_ > 0;
  return texture;
}

namespace {

// The pixel size of the whole raster of a `size` document at `bucket`, as the SVG loader makes
// it (one scale for both axes, the sides rounded up).
void WholeRasterSize(Vec2 size, int bucket, int& w, int& h) {
  const float scale = bucket / std::max({size.x, size.y, 1.0f});
  const int askedW = std::max(1, int(std::lround(size.x * scale)));
  const int askedH = std::max(1, int(std::lround(size.y * scale)));
  const float fit = std::min(float(askedW) / size.x, float(askedH) / size.y);
  w = std::max(1, int(std::ceil(size.x * fit)));
  h = std::max(1, int(std::ceil(size.y * fit)));
}

}  // namespace

SdlTextureCache::Source SdlTextureCache::ResolvePart(TextureId id, float pixelsPerUnit, Rect seen, Rect& covered) {
  Entry* e = Find(id);
  if (!e || !renderer_ || e->kind != Kind::Svg || e->broken || e->size.x <= 0 || e->size.y <= 0) return {};
  const int step = StepFor(pixelsPerUnit * std::max(e->size.x, e->size.y));
  const int wanted = Ladder(step);
  // The seen region in pixels of the whole raster at `bucket`, whole pixels outward.
  const auto seenPixels = [&](int bucket, int& x0, int& y0, int& x1, int& y1, int& fullW, int& fullH) {
    WholeRasterSize(e->size, bucket, fullW, fullH);
    const float sx = fullW / e->size.x, sy = fullH / e->size.y;
    x0 = std::clamp(int(std::floor(seen.x * sx)), 0, fullW);
    y0 = std::clamp(int(std::floor(seen.y * sy)), 0, fullH);
    x1 = std::clamp(int(std::ceil((seen.x + seen.width) * sx)), 0, fullW);
    y1 = std::clamp(int(std::ceil((seen.y + seen.height) * sy)), 0, fullH);
  };
  const auto cover = [&](Part& p) {
    int fullW = 0, fullH = 0;
    WholeRasterSize(e->size, p.bucket, fullW, fullH);
    covered = {p.x * e->size.x / fullW, p.y * e->size.y / fullH, p.w * e->size.x / fullW, p.h * e->size.y / fullH};
    p.lastUse = frame_;
    return SourceOf(*e, p);
  };

  // A part already made at a serving size that holds the seen region.
  const int largestServing = Ladder(step + kReuseSteps);
  const int smallestServing = passDepth_ > 0 ? Ladder(step - kTargetReuseSteps) : wanted;
  Part* best = nullptr;
  for (Part& p : e->parts) {
    if (p.bucket < smallestServing || p.bucket > largestServing) continue;
    int x0, y0, x1, y1, fullW, fullH;
    seenPixels(p.bucket, x0, y0, x1, y1, fullW, fullH);
    if (x0 < p.x || y0 < p.y || x1 > p.x + p.w || y1 > p.y + p.h) continue;
    if (!best || std::abs(p.bucket - wanted) < std::abs(best->bucket - wanted)) best = &p;
  }
  if (best) return cover(*best);
  // A whole raster that serves is used as it is.
  for (const Raster& r : e->rasters)
    if (r.bucket >= smallestServing && r.bucket <= largestServing) return {};

  int x0, y0, x1, y1, fullW, fullH;
  seenPixels(wanted, x0, y0, x1, y1, fullW, fullH);
  if (double(fullW) * fullH < kPartMinPixels || x1 <= x0 || y1 <= y0) return {};
  const int marginX = std::max(kPartGrid, int(kPartMargin * float(x1 - x0)));
  const int marginY = std::max(kPartGrid, int(kPartMargin * float(y1 - y0)));
  Part part;
  part.bucket = wanted;
  part.x = std::max(0, (x0 - marginX) / kPartGrid * kPartGrid);
  part.y = std::max(0, (y0 - marginY) / kPartGrid * kPartGrid);
  part.w = std::min(fullW, (x1 + marginX + kPartGrid - 1) / kPartGrid * kPartGrid) - part.x;
  part.h = std::min(fullH, (y1 + marginY + kPartGrid - 1) / kPartGrid * kPartGrid) - part.y;
  if (double(part.w) * part.h > kPartMaxShare * fullW * fullH) return {};
  part.forTarget = passDepth_ > 0;
  SDL_Texture* texture = RasterisePart(*e, part);
  if (!texture) return {};
  Fill(part, texture);
  if (e->parts.size() >= kMaxPartsPerFile) {
    auto oldest = std::min_element(e->parts.begin(), e->parts.end(),
                                   [](const Part& a, const Part& b) { return a.lastUse < b.lastUse; });
    Drop(*oldest);
    e->parts.erase(oldest);
  }
  // Whole rasters of the file that neither this frame nor the last used are what the parts replace.
  std::erase_if(e->rasters, [&](Raster& r) {
    const bool replaced = r.lastUse + 1 < frame_;
    if (replaced) Drop(r);
    return replaced;
  });
  e->parts.push_back(part);
  targetRasters_ = targetRasters_ || part.forTarget;
  return cover(e->parts.back());
}

SDL_Texture* SdlTextureCache::RasterisePart(Entry& e, const Part& part) {
  const std::string_view svg(e.svg.data(), e.svg.size());
  const size_t open = svg.find("<svg");
  const size_t close = open == std::string_view::npos ? open : svg.find('>', open);
  if (close == std::string_view::npos) return nullptr;
  const std::string_view tag = svg.substr(open + 4, close - open - 4);
  const std::optional<Vec2> declared = SvgDeclaredSize(svg);
  if (!declared) return nullptr;
  const Rect box = SvgViewBox(tag).value_or(Rect{0, 0, declared->x, declared->y});
  int fullW = 0, fullH = 0;
  WholeRasterSize(e.size, part.bucket, fullW, fullH);
  // Pixels of the whole raster to viewBox units: the loader's one scale for both axes.
  const float scale = part.bucket / std::max({e.size.x, e.size.y, 1.0f});
  const float fit = std::min(std::max(1L, std::lround(e.size.x * scale)) / e.size.x,
                             std::max(1L, std::lround(e.size.y * scale)) / e.size.y);
  const float ux = box.width / declared->x / fit, uy = box.height / declared->y / fit;
  const Rect region{box.x + part.x * ux, box.y + part.y * uy, part.w * ux, part.h * uy};
  const std::string shown = SvgShowingRegion(svg, open, close, region, part.w, part.h);
  SDL_RWops* rw = SDL_RWFromConstMem(shown.data(), int(shown.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, part.w, part.h) : nullptr;
  if (rw) SDL_RWclose(rw);
  SDL_Texture* texture = surface ? Upload(surface) : nullptr;
  if (texture) ++rasterisations_;
  return texture;
}

void SdlTextureCache::Doze(uint64_t id) {
  if (id < kFirstRasterId) return;
  const auto doze = [&](Pixmap& p) {
    if (p.id != id || !p.texture || p.lastPixels >= frame_) return false;
    SDL_DestroyTexture(p.texture);  // SDL first runs the queued draws that use it
    p.texture = nullptr;
    return true;
  };
  for (Entry& e : entries_) {
    for (Raster& r : e.rasters)
      if (doze(r)) return;
    for (Part& part : e.parts)
      if (doze(part)) return;
  }
}

void SdlTextureCache::Refresh(Source& source) const {
  if (!source.IsValid() || source.id < kFirstRasterId || source.entry >= entries_.size()) return;
  const Entry& e = entries_[source.entry];
  for (const Raster& r : e.rasters)
    if (r.id == source.id) source.texture = r.texture;
  for (const Part& p : e.parts)
    if (p.id == source.id) source.texture = p.texture;
}

void SdlTextureCache::NextFrame() {
  const uint64_t ended = frame_++;
  const bool idleSweep = ended % kIdleSweepFrames == 0;
  const bool sweep = targetRasters_ || idleSweep;
  const bool newScreen = madeBytes_ >= kNewScreenBytes;
  madeBytes_ = 0;
  targetRasters_ = false;
  const auto visit = [&](auto& list) {
    std::erase_if(list, [&](auto& r) {
      if (sweep && ((r.forTarget && r.lastUse < ended) || r.lastUse + kIdleFrames < ended)) {
        Drop(r);
        return true;
      }
      targetRasters_ = targetRasters_ || r.forTarget;
      // Drawn only from baked copies, or left behind by a new screen: the pixels go, the record
      // and its copies stay.
      if (r.texture && ((r.lastUse == ended && r.lastPixels < ended) || (newScreen && r.lastUse < ended))) {
        SDL_DestroyTexture(r.texture);
        r.texture = nullptr;
      }
      return false;
    });
  };
  for (Entry& e : entries_) {
    visit(e.rasters);
    visit(e.parts);
  }
}

}  // namespace engine

