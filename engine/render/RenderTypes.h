#pragma once
// The value types of the rendering API: texture ids, vertices and the descriptions of what to
// draw. Everything here is in canvas pixels with the origin at the top-left corner and y pointing
// down; angles are degrees, positive counter-clockwise as seen on screen (the same visual sense
// as the engine's y-up world, so a camera passes world angles through unchanged).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// A texture the renderer owns: an image file (SVG rasterised on demand, PNG), a render target or
// pixels handed in. Index plus generation of its slot; generation 0 is the null id, and an id
// whose texture was released stops resolving.
struct TextureId {
  uint32_t index = 0;
  uint32_t generation = 0;

  constexpr bool IsValid() const { return generation != 0; }
  constexpr bool operator==(const TextureId&) const = default;
};

struct Vertex {
  Vec2 position;                  // canvas pixels
  Color color = Color::White();   // multiplies the texture
  Vec2 uv;                        // 0..1 across the whole image; ignored without a texture
};

// ---------------------------------------------------------------------------------------------
// Sprites

enum class ImageMode {
  Simple,  // the source stretched over the quad
  Sliced,  // nine-slice: borders keep their size, edges and centre stretch
  Filled,  // a part of the quad, by fill method and amount
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: Left or Right; Vertical: Bottom or Top; Radial360: the
// direction from the centre at which the sweep starts (Bottom, Right, Top or Left).
enum class FillOrigin { Left, Right, Bottom, Top };

// Nine-slice borders in image units (SVG user units, PNG pixels) of the source rectangle.
struct Borders {
  float left = 0, top = 0, right = 0, bottom = 0;
  constexpr bool operator==(const Borders&) const = default;
};

// One textured quad. `position` is where the pivot lands; the quad rotates about it.
struct SpriteDraw {
  TextureId texture;             // null: a flat quad in the tint colour
  Vec2 position;                 // canvas pixels of the pivot
  Vec2 size;                     // canvas pixels before rotation; a negative axis mirrors
  Vec2 pivot{0.5f, 0.5f};        // 0..1 inside the quad, (0, 0) = top-left
  float rotation = 0;            // degrees, counter-clockwise on screen
  Color tint = Color::White();   // multiplies the texture, alpha included
  bool flipX = false;            // mirror the image inside its quad
  bool flipY = false;
  std::optional<Rect> source;    // image units, top-left origin; the whole image when absent

  ImageMode mode = ImageMode::Simple;
  Borders border;                // Sliced
  float borderScale = 1;         // Sliced: canvas pixels per image unit of the borders
  bool fillCenter = true;        // Sliced: draw the middle cell
  FillMethod fillMethod = FillMethod::Horizontal;  // Filled
  FillOrigin fillOrigin = FillOrigin::Left;        // Filled
  float fillAmount = 1;          // Filled: 0..1
  bool fillClockwise = true;     // Filled, Radial360: sweep direction on screen

  // The quad filling `rect` (top-left origin), unrotated.
  static constexpr SpriteDraw InRect(TextureId texture, Rect rect) {
    SpriteDraw d;
    d.texture = texture;
    d.position = {rect.x, rect.y};
    d.size = {rect.width, rect.height};
    d.pivot = {0, 0};
    return d;
  }
  // The quad of `size` centred on `center`.
  static constexpr SpriteDraw At(TextureId texture, Vec2 center, Vec2 size) {
    SpriteDraw d;
    d.texture = texture;
    d.position = center;
    d.size = size;
    return d;
  }
};

// ---------------------------------------------------------------------------------------------
// Meshes

enum class MeshTopology {
  Triangles,      // index triples, or consecutive vertex triples without indices
  TriangleStrip,  // vertices 0-1-2, 1-2-3, ...; indices are ignored
};

struct MeshDraw {
  TextureId texture;                  // null: vertex colours only
  std::span<const Vertex> vertices;
  std::span<const int> indices;
  MeshTopology topology = MeshTopology::Triangles;
  // Canvas pixels per image unit at which the texture appears; picks the SVG rasterisation.
  float textureScale = 1;
};

// ---------------------------------------------------------------------------------------------
// Text

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

enum class TextWrap {
  None,       // one line per hard line break
  Word,       // between words, and between any two CJK characters
  Character,  // between any two characters
};

enum class TextOverflow {
  Visible,   // lines below the rect are drawn anyway
  Clip,      // cut at the rect
  Ellipsis,  // keep the lines that fit; the last one ends in "…"
  Shrink,    // reduce the size (down to minSize) until the text fits the rect
};

struct TextStyle {
  float size = 32;                   // pixels (em size); rounded to whole pixels
  Color color = Color::White();      // base colour; rich-text colours replace it per run
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  TextWrap wrap = TextWrap::Word;
  TextOverflow overflow = TextOverflow::Visible;
  float minSize = 8;                 // Shrink: smallest size tried, pixels
  float lineSpacing = 1;             // multiplier of the font's line height
  bool bold = false;
  bool rich = true;                  // interpret <color>, <size> and <b> tags
};

struct TextDraw {
  std::string_view text;             // UTF-8
  Rect rect;                         // canvas pixels, top-left origin; width is the wrap width
  TextStyle style;
  Color tint = Color::White();       // multiplies every run (fades of a whole panel)
  float rotation = 0;                // degrees counter-clockwise about the pivot
  Vec2 scale{1, 1};                  // about the pivot; scaled text is not rasterised again
  Vec2 pivot{0.5f, 0.5f};            // 0..1 inside rect
};

struct TextMetrics {
  Vec2 size;               // pixels of the laid-out block
  int lines = 0;
  float fontSize = 0;      // after shrinking
  bool truncated = false;  // Ellipsis dropped something, or Shrink hit minSize without fitting
};

// ---------------------------------------------------------------------------------------------

struct RendererStats {
  int drawCalls = 0;                // submitted this frame
  int svgRasterisations = 0;        // since start
  int textRenders = 0;              // since start
  int textCacheEntries = 0;
  size_t textCacheBytes = 0;
  int bakedCopies = 0;              // since start: pre-transformed copies (software renderer)
  size_t bakedBytes = 0;
  int textures = 0;                 // live texture slots
};

}  // namespace engine
