#pragma once
// Text for the SDL renderer: the UI font at each pixel size (SDL_ttf), layout through
// TextLayout, and a bounded least-recently-used cache of laid-out and rendered labels keyed by
// everything that changes their pixels (text, size, colour, wrap width, alignment, ...). UI
// labels are drawn every frame; a hit costs one hash of the text. The label's alpha and the draw
// tint are applied when drawing, so fades do not render text again.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct SdlTextBlock {
  TextLayoutResult layout;
  SDL_Texture* texture = nullptr;  // made on the first draw
  int textureWidth = 0, textureHeight = 0;
  size_t bytes = 0;
  bool rendered = false;           // a texture was attempted (empty text has none)
};

class SdlTextRenderer {
 public:
  // `renderer` null: headless, layout and measurement only.
  SdlTextRenderer(SDL_Renderer* renderer, std::string fontPath, int maxEntries, size_t maxBytes);
  ~SdlTextRenderer();
  SdlTextRenderer(const SdlTextRenderer&) = delete;
  SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

  // The label, laid out and, with `withTexture`, rendered. Valid until the next call. Null when
  // the font cannot be opened.
  const SdlTextBlock* Get(std::string_view text, const TextStyle& style, Vec2 box, bool withTexture);

  // Called with each SDL texture just before it is destroyed.
  void SetOnDestroy(std::function<void(SDL_Texture*)> onDestroy) { onDestroy_ = std::move(onDestroy); }

  int Renders() const { return renders_; }
  int Entries() const { return int(lru_.size()); }
  size_t Bytes() const { return bytes_; }

 private:
  struct Key {
    std::string text;
    int size = 0, minSize = 0, boxWidth = 0, boxHeight = 0;
    uint8_t r = 0, g = 0, b = 0;
    bool bold = false, rich = false;
    HAlign hAlign = HAlign::Left;
    TextWrap wrap = TextWrap::None;
    TextOverflow overflow = TextOverflow::Visible;
    float lineSpacing = 1;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key* k) const;
  };
  struct KeyEqual {
    bool operator()(const Key* a, const Key* b) const { return *a == *b; }
  };
  struct Node {
    Key key;
    SdlTextBlock block;
  };
  class Metrics;
  struct Font {
    int size = 0;
    bool bold = false;
    TTF_Font* font = nullptr;
    uint64_t lastUse = 0;
  };

  TTF_Font* FontFor(int size, bool bold);
  void Render(SdlTextBlock& block);
  void Evict();
  void Destroy(SdlTextBlock& block);

  SDL_Renderer* renderer_;
  std::function<void(SDL_Texture*)> onDestroy_;
  std::string fontPath_;
  int maxEntries_;
  size_t maxBytes_;
  bool ttfStarted_ = false;
  bool fontFailed_ = false;
  std::vector<Font> fonts_;
  uint64_t fontClock_ = 0;
  std::list<Node> lru_;  // most recently used first
  std::unordered_map<const Key*, std::list<Node>::iterator, KeyHash, KeyEqual> index_;
  Key scratch_;
  std::string measureScratch_;
  size_t bytes_ = 0;
  int renders_ = 0;
};

}  // namespace engine
