#pragma once
// The textures of the SDL renderer: image files cached by path (misses too), SVG files
// rasterised per size bucket, created images and render targets, all behind generational ids.
//
// SVG buckets: a sprite is rasterised with its longer side at a step of a ladder of sizes
// (quarter octaves, about 19 % apart), the step at or above the size it is drawn. A raster
// serves every draw up to its size, and draws down to two steps smaller (41 %); drawing larger
// than any raster makes a new one. Each file keeps its few most recently used rasters.
//
// Pictures drawn into render targets (a camera's snapshot, a grey copy) are mostly one-offs:
// while one is drawn, a raster down to half the wanted size serves too (a zoomed-in camera asks
// for backgrounds far larger than the screen's), and a raster that had to be made for it is
// freed unless the next frame uses it again, so a snapshot leaves no huge backgrounds behind.
//
// Large SVGs mostly off the canvas (a kitchen wall drawn several screens wide) are rasterised in
// part: the seen region with a margin, on whole pixels of the raster the whole file would have,
// so that it looks the same; a region is made again only once the view leaves it.
//
// Rasters and parts not drawn for a few seconds are freed; the file stays loaded and is
// rasterised again when it is drawn again.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTypes.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlTextureCache {
 public:
  // `renderer` null: headless, sizes are known but nothing is uploaded.
  SdlTextureCache(SDL_Renderer* renderer, bool linearFiltering);
  ~SdlTextureCache();
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  TextureId Load(const std::string& path);
  TextureId Create(const Image& image);
  TextureId CreateTarget(int width, int height);
  void Release(TextureId id);

  Vec2 Size(TextureId id) const;
  bool IsTarget(TextureId id) const;
  // The texture to draw `id` with when it appears at `pixelsPerUnit` canvas pixels per image
  // unit; null for a null, released or broken id, and in headless runs.
  SDL_Texture* Resolve(TextureId id, float pixelsPerUnit);
  // Like Resolve, for a draw of which only `seen` (image units) is on the canvas: a raster of a
  // region holding it, whose extent (image units) goes to `covered`. Null where a whole raster is
  // better (a small file, or most of it seen) or cannot be made: then use Resolve.
  SDL_Texture* ResolvePart(TextureId id, float pixelsPerUnit, Rect seen, Rect& covered);

  // The longest side, pixels, of the bucket for a draw needing `pixels`.
  static int BucketFor(float pixels);

  // Textures without a single see-through pixel are marked as such when they are made (images,
  // rasters, baked copies): copied upright at full alpha they need no blending, which in
  // software is several times faster (a full-screen background at 1080 × 2340 above all).
  static void MarkOpaque(SDL_Texture* texture);
  static bool IsOpaque(SDL_Texture* texture);

  // Called with each SDL texture just before it is destroyed.
  void SetOnDestroy(std::function<void(SDL_Texture*)> onDestroy) { onDestroy_ = std::move(onDestroy); }

  // Drawing into a render target begins / ends (they nest).
  void BeginTargetPass() { ++passDepth_; }
  void EndTargetPass() { passDepth_ = std::max(0, passDepth_ - 1); }

  // A new frame: frees the rasters made for a target that the last frame did not use, and
  // those no frame has drawn for a while.
  void NextFrame();
  int Rasterisations() const { return rasterisations_; }
  int Live() const;

 private:
  enum class Kind { Svg, Bitmap, Target };
  struct Raster {
    int bucket = 0;
    SDL_Texture* texture = nullptr;
    uint64_t lastUse = 0;
    bool forTarget = false;  // made while drawing into a render target
  };
  // A region of the raster at `bucket`, pixels of that whole raster.
  struct Part {
    int bucket = 0;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_Texture* texture = nullptr;
    uint64_t lastUse = 0;
    bool forTarget = false;
  };
  struct Entry {
    uint32_t generation = 0;
    bool live = false;
    bool broken = false;  // failed to rasterise once; not retried every frame
    Kind kind = Kind::Bitmap;
    std::string path;
    Vec2 size;
    SDL_Texture* texture = nullptr;  // bitmaps and targets
    std::vector<char> svg;           // the file, kept for rasterising at new sizes
    std::vector<Raster> rasters;
    std::vector<Part> parts;
  };

  Entry* Find(TextureId id);
  const Entry* Find(TextureId id) const;
  TextureId Allocate(Entry entry);
  void Free(Entry& entry);
  SDL_Texture* Rasterise(Entry& entry, int bucket);
  SDL_Texture* RasterisePart(Entry& entry, const Part& part);
  SDL_Texture* Upload(void* sdlSurface);

  void Destroy(SDL_Texture* texture);

  SDL_Renderer* renderer_;
  bool linear_;
  std::function<void(SDL_Texture*)> onDestroy_;
  std::vector<Entry> entries_;   // slot 0 unused: index 0 is never handed out
  std::vector<uint32_t> free_;
  std::unordered_map<std::string, TextureId> byPath_;
  uint64_t frame_ = 1;
  int passDepth_ = 0;
  bool targetRasters_ = false;  // some raster may have forTarget
  int rasterisations_ = 0;
};

}  // namespace engine
