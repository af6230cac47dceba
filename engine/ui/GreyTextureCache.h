#pragma once
// Desaturated copies of sprite textures, made without shaders: the sprite is drawn into a render
// target at about the resolution it appears at, read back, turned to its luminance pixel by
// pixel and uploaded as a texture of its own. Copies are kept per sprite and resolution step
// (half octaves); the least recently used go beyond a small budget.

#include <cstdint>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

class Renderer;
class Image;

class GreyTextureCache {
 public:
  struct Grey {
    TextureId texture;  // null when no copy can be made (nothing can be drawn)
    float scale = 1;    // pixels of the copy per unit of the source
  };

  // A grey copy of `source` for drawing at `pixelsPerUnit` canvas pixels per source unit.
  // Copies belong to `renderer`; the cache starts afresh when asked with another one.
  Grey Get(Renderer& renderer, TextureId source, float pixelsPerUnit);
  // Releases every copy (the renderer must still exist).
  void Release();
  // Forgets every copy without touching the renderer (it is gone).
  void Forget() { entries_.clear(); renderer_ = nullptr; }

  // Replaces each pixel's colour by its luminance, keeping alpha; `premultiplied` pixels (read
  // back from a render target) are divided by their alpha first.
  static void Desaturate(Image& pixels, bool premultiplied);

  static constexpr size_t kMaxEntries = 48;

 private:
  struct Entry {
    TextureId source;
    int step = 0;
    TextureId grey;
    float scale = 1;
    uint64_t lastUse = 0;
  };
  Renderer* renderer_ = nullptr;
  std::vector<Entry> entries_;
  uint64_t clock_ = 0;
};

}  // namespace engine
