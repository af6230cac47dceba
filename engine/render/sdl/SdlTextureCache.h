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
//
// A raster or part whose pixels no draw of a frame needed — every draw of it came from a baked
// copy (SdlBlitCache) — goes dormant at the end of that frame: its texture is freed, its record
// stays with a stable source id, which is what baked copies are keyed by. The copies live on, and
// the record is rasterised again, to the same pixels, only when a draw needs its pixels (a copy
// must be baked again, a draw that is not baked). A kitchen wall's part or a finish screen's
// rays are thus held once, as the copy the window blits, not twice.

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
  // A texture as a draw sees it. `id` names its pixels as long as they stay the same (baked
  // copies are keyed by it): a raster's or a part's record, else the SDL texture's address.
  // `texture` is null while the record is dormant; Pixels() brings it back.
  struct Source {
    uint64_t id = 0;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels
    bool opaque = false;        // see MarkOpaque
    uint32_t entry = 0;         // the record's file, for Pixels()
    bool IsValid() const { return id != 0; }
  };
  // The source id of a texture that is not a raster's: its address.
  static uint64_t AddressId(const SDL_Texture* texture) { return uint64_t(reinterpret_cast<uintptr_t>(texture)); }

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
  // Like Resolve, without bringing a dormant raster back: for draws that may come from a baked
  // copy. An invalid source where Resolve gives null.
  Source ResolveSource(TextureId id, float pixelsPerUnit);
  // Like ResolveSource, for a draw of which only `seen` (image units) is on the canvas: a raster
  // of a region holding it, whose extent (image units) goes to `covered`. Invalid where a whole
  // raster is better (a small file, or most of it seen) or cannot be made: then use Resolve.
  Source ResolvePart(TextureId id, float pixelsPerUnit, Rect seen, Rect& covered);
  // The pixels of `source` for a draw that needs them, rasterised again if it was dormant; null
  // if that fails. Keeps the record awake through this frame, unless `forCopy`: pixels needed
  // only to bake a copy of them leave the record free to go dormant (see Doze).
  SDL_Texture* Pixels(Source& source, bool forCopy = false);
  // The pixels of source `id` have just been drawn into a baked copy: if no draw of this frame
  // needed them otherwise, they go now rather than at the end of the frame, so that a large
  // picture and its copy are not held together while the copy is read back.
  void Doze(uint64_t id);
  // Brings `source.texture` up to date after a Doze (null while dormant).
  void Refresh(Source& source) const;

  // The longest side, pixels, of the bucket for a draw needing `pixels`.
  static int BucketFor(float pixels);

  // Textures without a single see-through pixel are marked as such when they are made (images,
  // rasters, baked copies): copied upright at full alpha they need no blending, which in
  // software is several times faster (a full-screen background at 1080 × 2340 above all).
  static void MarkOpaque(SDL_Texture* texture);
  static bool IsOpaque(SDL_Texture* texture);

  // Called with the source id of pixels that are gone for good (not those of a dormant record).
  void SetOnForget(std::function<void(uint64_t)> onForget) { onForget_ = std::move(onForget); }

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
  // What rasters and parts have alike: the pixels, or none while dormant.
  struct Pixmap {
    uint64_t id = 0;  // source id, from kFirstRasterId up
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool opaque = false;
    uint64_t lastUse = 0;     // drawn, from its pixels or from a copy of them
    uint64_t lastPixels = 0;  // its pixels were needed
    uint64_t wokenForTarget = 0;  // last brought back from dormant for a render target's picture
    bool forTarget = false;   // made while drawing into a render target
  };
  struct Raster : Pixmap {
    int bucket = 0;
  };
  // A region of the raster at `bucket`, pixels of that whole raster.
  struct Part : Pixmap {
    int bucket = 0;
    int x = 0, y = 0, w = 0, h = 0;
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
  SDL_Texture* RasteriseWhole(const Entry& entry, int bucket);
  SDL_Texture* RasterisePart(Entry& entry, const Part& part);
  SDL_Texture* Upload(void* sdlSurface);
  // A new record of `texture` (rasters and parts), or the dormant one brought back.
  void Fill(Pixmap& pixmap, SDL_Texture* texture);
  Source SourceOf(const Entry& entry, Pixmap& pixmap);
  // Drops a record for good: its texture, and the copies keyed by it.
  void Drop(Pixmap& pixmap);

  void Destroy(SDL_Texture* texture);

  SDL_Renderer* renderer_;
  bool linear_;
  std::function<void(uint64_t)> onForget_;
  std::vector<Entry> entries_;   // slot 0 unused: index 0 is never handed out
  std::vector<uint32_t> free_;
  std::unordered_map<std::string, TextureId> byPath_;
  uint64_t frame_ = 1;
  int passDepth_ = 0;
  bool targetRasters_ = false;  // some raster may have forTarget
  int rasterisations_ = 0;
  size_t madeBytes_ = 0;  // rasterised since the frame began
  // Raster ids: above any address a texture can have in user space.
  static constexpr uint64_t kFirstRasterId = uint64_t(1) << 63;
  uint64_t nextRasterId_ = kFirstRasterId;
};

}  // namespace engine
