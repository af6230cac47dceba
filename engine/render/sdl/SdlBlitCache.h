#pragma once
// Pre-transformed copies for the software renderer. SDL's software blitter is fast only for
// plain 1:1 alpha blits: scaling, rotating or tinting a copy takes it through per-pixel paths
// four to eight times slower. Most sprites are drawn the same way frame after frame (upright UI,
// resting props), so a copy drawn alike in two frames is baked once into a texture of its final
// pixels — scaled, rotated, mirrored and tinted — which later frames blit 1:1. Copies that keep
// changing (a spinning body, a fade) are drawn the slow way and never baked. Textured meshes
// whose triangles do not overlap (nine-slice panels, a map's tiled ground) are baked alike, drawn
// without blending into a copy the size of their box. Baked copies not drawn for a while, and
// those of a texture that goes away, are dropped. Copies are keyed by the source id of what they
// were baked from (SdlTextureCache::Source), not by its SDL texture: the copy of a raster outlives
// the raster's pixels, which are made again only if the copy must be baked again. Copies are kept as streaming textures, whose
// pixels the renderer reads to blend them into the window itself (SoftwareBlend.h).
//
// A copy keeps only what falls on the surface it is drawn on: the tiles of a wall several screens
// wide, or a finish screen's rays wider than the screen, hang off its edges. The pixels kept are
// those of the whole copy, cut; a draw that needs more of it (the sprite moved) bakes it again,
// whole from then on, so that a sprite sliding in is baked once more at most. Of what is kept, a
// blending copy's clear borders go too (a layer of wall that is clear but for a shelf): blending
// a clear pixel leaves what is under it as it was.
//
// The copies share one budget of bytes. A new copy makes room by dropping the ones drawn longest
// ago, never one drawn in this frame or the last (it would be baked again at once, frame after
// frame); without room it is drawn the slow way for a while and then tried again.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;

namespace engine {

class SdlBlitCache {
 public:
  struct Request {
    uint64_t source = 0;             // the pixels' source id: the key
    SDL_Texture* texture = nullptr;  // the pixels, for baking; may be null where Holds()
    int sourceX = 0, sourceY = 0, sourceW = 0, sourceH = 0;  // texture pixels
    int width = 0, height = 0;                                // destination pixels
    float centerX = 0, centerY = 0;                           // rotation pivot inside the destination
    float angle = 0;                                          // SDL's: degrees clockwise
    int flip = 0;                                             // SDL_RendererFlip bits
    uint32_t tint = 0xffffffff;                               // RGBA, 8 bits each, R highest
    // Where the pivot lands on the surface drawn on, and the surface's size, pixels: what of the
    // copy falls outside is not kept. A size of 0 keeps the whole copy.
    float pivotX = 0, pivotY = 0;
    int surfaceW = 0, surfaceH = 0;
  };
  struct Copy {
    SDL_Texture* texture = nullptr;
    // The whole copy's top-left corner relative to the pivot (a mesh's: on the surface), pixels,
    // and where in the whole copy the kept texture begins: it goes at round(pivot + origin) + crop.
    float originX = 0, originY = 0;
    int cropX = 0, cropY = 0;
  };

  SdlBlitCache(SDL_Renderer* renderer, size_t maxBytes);
  ~SdlBlitCache();
  SdlBlitCache(const SdlBlitCache&) = delete;
  SdlBlitCache& operator=(const SdlBlitCache&) = delete;

  // The baked copy for `request`, made now if the request was also seen in an earlier frame;
  // null otherwise. Making one switches the render target: `targetChanged` tells the caller to
  // bind its own again.
  const Copy* Find(const Request& request, bool& targetChanged);
  // Whether a copy for `request` is baked, so that Find needs no pixels.
  bool Holds(const Request& request) const;
  // Likewise for textured triangles that do not overlap (a nine-slice, a tiled polygon), drawn
  // alike in two frames on a surface of `surfaceW` × `surfaceH` pixels (0: keep all of the
  // copy); the copy's origin is the top-left corner of the triangles' box on the surface.
  const Copy* FindMesh(uint64_t source, SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                       std::span<const int> indices, int surfaceW, int surfaceH, bool& targetChanged);
  // Drops the copies of a source whose pixels are gone for good.
  void Forget(uint64_t source);
  void NextFrame();
  // Called with the source id of pixels that no copy needs any more in this frame (they may be
  // let go there): a large copy's, once they are drawn into it and before it is read back; a
  // large picture's, once the last of the copies awaited from it is baked (the tiles of a wall).
  void SetOnSourceDrawn(std::function<void(uint64_t)> onDrawn) { onSourceDrawn_ = std::move(onDrawn); }
  // The memory the copies may take, bytes.
  void SetBudget(size_t bytes) { maxBytes_ = bytes; }

  int Baked() const { return baked_; }
  size_t Bytes() const { return bytes_; }

 private:
  struct Key {
    uint64_t source;
    int sourceX, sourceY, sourceW, sourceH, width, height;
    int32_t centerX4, centerY4;  // quarter pixels
    uint32_t angleBits;
    int flip;
    uint32_t tint;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    uint64_t firstSeen = 0, lastSeen = 0;
    Copy copy;
    int fullW = 0, fullH = 0;   // the whole copy's size, pixels
    // The region of the whole copy that was kept (the texture may hold less: what it leaves out
    // of it is clear).
    int keptX = 0, keptY = 0, keptW = 0, keptH = 0;
    bool whole = false;         // a draw needed more than was kept: kept whole since
    size_t bytes = 0;
    uint64_t refusedUntil = 0;  // no room in the budget: drawn the slow way until this frame
  };
  // The region of a w × h copy placed at (`atX`, `atY`) on a surface that falls on it; all of it
  // when the surface has no size or the copy lies off it altogether.
  static SDL_Rect OnSurface(int atX, int atY, int w, int h, int surfaceW, int surfaceH);
  // The region of the whole copy (w × h at `originX`, `originY` from the pivot) that `request`
  // needs: what falls on its surface.
  static SDL_Rect Needed(const Request& request, float originX, float originY, int w, int h);
  // Whether the kept region of `entry`'s copy holds `need`.
  static bool Keeps(const Entry& entry, const SDL_Rect& need);
  static bool Covers(const Entry& entry, const Request& request);

  // The triangles of a mesh bake, moved so that their box starts at (0, 0).
  struct MeshEntry {
    uint64_t source = 0;
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    int originX = 0, originY = 0;
    Entry entry;
  };

  static Key KeyOf(const Request& request);
  bool Bake(const Request& request, Entry& entry);
  bool BakeMesh(MeshEntry& mesh, int width, int height, SDL_Rect keep);
  // Whether `texture` is a large picture (kLargeCopyBytes), whose pixels are worth letting go
  // as soon as its copies are made.
  static bool IsLarge(SDL_Texture* texture);
  // A copy of `source` was just baked: if no other copy drawn in the last frame awaits its
  // pixels, they may go (see SetOnSourceDrawn).
  void LastCopyBaked(uint64_t source);
  // The texture drawn into a fresh target by `draw`, kept as a streaming texture (whose pixels
  // the renderer reads to blend it itself); null when it cannot be made. Only `keep` (pixels of
  // the target; null: all of it) is kept.
  SDL_Texture* Render(int width, int height, const std::function<void()>& draw, const SDL_Rect* keep = nullptr);
  // A blending copy's clear borders draw nothing: `copy` (`box`'s size) is cut down to the box of
  // its pixels that are not clear, which goes to `box` (relative to it). Returns the texture to
  // keep, `copy` itself when cutting is not worth it.
  SDL_Texture* TrimClear(SDL_Texture* copy, SDL_Rect& box);
  // Drops copies not drawn lately until `bytes` more fit the budget; false (the entry refused for
  // a while) when only copies in use would have to go.
  bool MakeRoom(Entry& entry, size_t bytes);
  // Takes `copy` of the `keep` region of a `fullW` × `fullH` copy into `entry`, cut down to what
  // is not clear when it `blends`.
  void Added(Entry& entry, SDL_Texture* copy, int fullW, int fullH, SDL_Rect keep, bool blends);
  void Drop(Entry& entry);

  SDL_Renderer* renderer_;
  size_t maxBytes_;  // the budget; over it, the copies drawn longest ago go at the next bake
  std::unordered_map<Key, Entry, KeyHash> entries_;
  std::unordered_map<size_t, MeshEntry> meshes_;  // by a hash of texture and moved triangles
  std::function<void(uint64_t)> onSourceDrawn_;
  std::vector<SDL_Vertex> scratch_;
  uint64_t frame_ = 1;
  size_t bytes_ = 0;
  size_t newBytes_ = 0;  // of requests first seen in this frame
  int baked_ = 0;
};

}  // namespace engine
