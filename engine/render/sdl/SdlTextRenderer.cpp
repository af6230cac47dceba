/*
 * Turns styled text into laid-out blocks and, when a renderer is present, into one texture per
 * label, and keeps both in a least-recently-used cache. Get normalises the request into a key,
 * finds or builds the layout, has Render composite the texture if one is wanted, then lets Evict
 * trim the tail. Layout measures through Metrics, which shares the open font faces that Render
 * draws with, so measured and drawn sizes agree. Once SDL_ttf or the font file fails, fontFailed_
 * stays set and Get returns null.
 */
#include "engine/render/sdl/SdlTextRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Open font faces kept (one per size and weight in use).
constexpr size_t kMaxFonts = 16;
// Larger labels are cut to this many pixels per side.
constexpr int kMaxTextureSide = 4096;

uint8_t Channel(float v) { return uint8_t(std::lround(Clamp01(v) * 255.0f)); }

// Source-over of a non-premultiplied ARGB8888 pixel onto another.
uint32_t Over(uint32_t src, uint32_t dst) {
  // Example: source alpha 128 and value 200 over an opaque 100 gives outA = 128 + 127 = 255 and c
  // = (25600 + 12700) / 255 = 150.
  const uint32_t sa = src >> 24;
  if (sa == 255) return src;
  if (sa == 0) return dst;
  const uint32_t da = dst >> 24;
  const uint32_t outA = sa + da * (255 - sa) / 255;
  // Guards the division by outA below.
  if (outA == 0) return 0;
  uint32_t out = outA << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t s = (src >> shift) & 0xff, d = (dst >> shift) & 0xff;
    const uint32_t c = (s * sa + d * da * (255 - sa) / 255) / outA;
    out |= std::min<uint32_t>(c, 255) << shift;
  }
  return out;
}

}  // namespace

class SdlTextRenderer::Metrics final : public FontMetrics {
 public:
  explicit Metrics(SdlTextRenderer& owner) : owner_(owner) {}

  float Width(std::string_view utf8, int size, bool bold) override {
    TTF_Font* font = owner_.FontFor(size, bold);
    if (!font || utf8.empty()) return 0;
    // SDL_ttf needs a terminated string, which a string_view does not promise; the reused buffer
    // saves an allocation per measurement.
    owner_.measureScratch_.assign(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, owner_.measureScratch_.c_str(), &w, &h) != 0) return 0;
    return float(w);
  }
  float Ascent(int size, bool bold) override {
    TTF_Font* font = owner_.FontFor(size, bold);
    return font ? float(TTF_FontAscent(font)) : 0;
  }
  float LineHeight(int size, bool bold) override {
    TTF_Font* font = owner_.FontFor(size, bold);
    return font ? float(TTF_FontLineSkip(font)) : 0;
  }

 private:
  SdlTextRenderer& owner_;
};

// Hashes the contents behind the pointer, so the scratch key in Get can find an entry stored at
// another address. A field added to Key must also take part in key equality, or different labels
// would share a block.
size_t SdlTextRenderer::KeyHash::operator()(const Key* k) const {
  size_t h = std::hash<std::string>{}(k->text);
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(size_t(k->size));
  mix(size_t(k->boxWidth) << 16 ^ size_t(k->boxHeight));
  mix(size_t(k->r) << 16 | size_t(k->g) << 8 | k->b);
  mix(size_t(k->bold) | size_t(k->rich) << 1 | size_t(k->hAlign) << 2 | size_t(k->wrap) << 4 |
      size_t(k->overflow) << 6);
  mix(size_t(k->minSize));
  mix(std::hash<float>{}(k->lineSpacing));
  return h;
}

SdlTextRenderer::SdlTextRenderer(SDL_Renderer* renderer, std::string fontPath, int maxEntries, size_t maxBytes)
    : renderer_(renderer), fontPath_(std::move(fontPath)), maxEntries_(std::max(1, maxEntries)), maxBytes_(maxBytes) {
  if (TTF_Init() != 0) {
    Log::Error(std::string("text: SDL_ttf cannot start: ") + TTF_GetError());
    fontFailed_ = true;
    return;
  }
  // Recorded so that the destructor calls TTF_Quit only after a successful TTF_Init.
  ttfStarted_ = true;
}

SdlTextRenderer::~SdlTextRenderer() {
  for (auto& node : lru_) Destroy(node.block);
  for (auto& f : fonts_) TTF_CloseFont(f.font);
  if (ttfStarted_) TTF_Quit();
}

// The returned font stays owned by fonts_ and may be closed by a later call that opens another
// face, so callers fetch it again for each use instead of holding it.
TTF_Font* SdlTextRenderer::FontFor(int size, bool bold) {
  if (fontFailed_) return nullptr;
  ++fontClock_;
  for (auto& f : fonts_) {
    if (f.size == size && f.bold == bold) {
      f.lastUse = fontClock_;
      return f.font;
    }
  }
  // Index 0: the first face of a collection file.
  TTF_Font* font = TTF_OpenFontIndex(fontPath_.c_str(), size, 0);
  if (!font) {
    Log::Error("text: font \"" + fontPath_ + "\" cannot be opened: " + TTF_GetError());
    fontFailed_ = true;
    return nullptr;
  }
  if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  // Evicting before the push keeps the new face from being its own victim.
  if (fonts_.size() >= kMaxFonts) {
    auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                   [](const Font& a, const Font& b) { return a.lastUse < b.lastUse; });
    TTF_CloseFont(oldest->font);
    fonts_.erase(oldest);
  }
  fonts_.push_back({size, bold, font, fontClock_});
  return font;
}

// The block belongs to the cache and stays valid until a later call evicts it. Without withTexture
// only the layout is made, and the texture can be added by a later call for the same key.
const SdlTextBlock* SdlTextRenderer::Get(std::string_view text, const TextStyle& style, Vec2 box, bool withTexture) {
  if (fontFailed_) return nullptr;
  const bool fitted = style.overflow == TextOverflow::Ellipsis || style.overflow == TextOverflow::Shrink;
  Key& k = scratch_;
  k.text.assign(text);
  // Rounding lets near sizes share an entry: 15.6 and 16.2 both become 16.
  k.size = std::max(1, int(std::lround(style.size)));
  k.minSize = style.overflow == TextOverflow::Shrink ? std::max(1, int(std::lround(style.minSize))) : 0;
  // Box dimensions that cannot affect the layout are zeroed, so an unwrapped, unfitted label keeps
  // one entry whatever its box.
  k.boxWidth = (style.wrap != TextWrap::None || fitted) ? std::max(0, int(std::lround(box.x))) : 0;
  k.boxHeight = fitted ? std::max(0, int(std::lround(box.y))) : 0;
  k.r = Channel(style.color.r);
  k.g = Channel(style.color.g);
  k.b = Channel(style.color.b);
  k.bold = style.bold;
  k.rich = style.rich;
  k.hAlign = style.hAlign;
  k.wrap = style.wrap;
  // Visible and Clip lay out alike; the renderer does the clipping.
  k.overflow = fitted ? style.overflow : TextOverflow::Visible;
  k.lineSpacing = style.lineSpacing;

  SdlTextBlock* block = nullptr;
  if (auto it = index_.find(&k); it != index_.end()) {
    // Splicing moves the node without relocating it, so the iterator and key pointer held by
    // index_ stay valid.
    lru_.splice(lru_.begin(), lru_, it->second);
    block = &lru_.front().block;
  } else {
    Node node;
    node.key = k;
    // The layout is built from the rounded key values, so the result does not depend on which
    // caller came first. Alpha is not in the key and is fixed at 1 here, so labels differing only
    // in opacity share an entry.
    TextStyle layoutStyle = style;
    layoutStyle.size = float(k.size);
    layoutStyle.minSize = float(k.minSize);
    layoutStyle.color = Color{k.r / 255.0f, k.g / 255.0f, k.b / 255.0f, 1};
    layoutStyle.overflow = k.overflow;
    Metrics metrics(*this);
    node.block.layout = TextLayout::Build(text, layoutStyle, {float(k.boxWidth), float(k.boxHeight)}, metrics);
    lru_.push_front(std::move(node));
    // The index points at the key inside the list node, so the node must be in its final place
    // first.
    index_.emplace(&lru_.front().key, lru_.begin());
    block = &lru_.front().block;
  }
  if (withTexture && renderer_ && !block->rendered) {
    Render(*block);
    bytes_ += block->bytes;
  }
  Evict();
  return block;
}

void SdlTextRenderer::Render(SdlTextBlock& block) {
  // Set before any early return, so an empty or failed label is not attempted again on every draw
  // while it stays cached.
  block.rendered = true;
  const TextLayoutResult& layout = block.layout;
  const int width = std::min(kMaxTextureSide, int(std::ceil(layout.size.x)));
  const int height = std::min(kMaxTextureSide, int(std::ceil(layout.size.y)));
  if (width <= 0 || height <= 0) return;
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas) {
    Log::Error(std::string("text: no surface for a label: ") + SDL_GetError());
    return;
  }
  // Starts fully transparent, so the first glyphs are copied unchanged by Over.
  SDL_FillRect(canvas, nullptr, 0);
  auto* dst = static_cast<uint8_t*>(canvas->pixels);
  for (const auto& line : layout.lines) {
    for (const auto& run : line.runs) {
      TTF_Font* font = FontFor(run.size, run.bold);
      if (!font || run.text.empty()) continue;
      const SDL_Color color{Channel(run.color.r), Channel(run.color.g), Channel(run.color.b), Channel(run.color.a)};
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), color);
      if (!glyphs) continue;
      SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                              ? glyphs
                              : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
      if (argb) {
        const int ox = int(std::lround(line.x + run.x));
        // Glyph surfaces start at the font's ascent above the baseline, so runs of different sizes
        // line up: line.y 10, line ascent 20 and font ascent 15 put the top at 15.
        const int oy = int(std::lround(line.y + line.ascent)) - TTF_FontAscent(font);
        const auto* src = static_cast<const uint8_t*>(argb->pixels);
        for (int y = 0; y < argb->h; ++y) {
          const int ty = oy + y;
          if (ty < 0 || ty >= height) continue;
          // Rows are stepped by pitch, in bytes, because a surface may pad them beyond width * 4.
          const auto* srow = reinterpret_cast<const uint32_t*>(src + size_t(y) * argb->pitch);
          auto* drow = reinterpret_cast<uint32_t*>(dst + size_t(ty) * canvas->pitch);
          for (int x = 0; x < argb->w; ++x) {
            const int tx = ox + x;
            if (tx >= 0 && tx < width) drow[tx] = Over(srow[x], drow[tx]);
          }
        }
        // When no conversion was needed both names are the same surface, which must be freed once.
        if (argb != glyphs) SDL_FreeSurface(argb);
      }
      SDL_FreeSurface(glyphs);
    }
  }
  block.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
  SDL_FreeSurface(canvas);
  if (!block.texture) {
    Log::Error(std::string("text: label upload failed: ") + SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(block.texture, SDL_BLENDMODE_BLEND);
  block.textureWidth = width;
  block.textureHeight = height;
  block.bytes = size_t(width) * size_t(height) * 4;
  ++renders_;
}

void SdlTextRenderer::Destroy(SdlTextBlock& block) {
  if (!block.texture) return;
  // The callback runs while the texture still exists, so its listener can drop whatever it keeps
  // for that pointer.
  if (onDestroy_) onDestroy_(block.texture);
  SDL_DestroyTexture(block.texture);
  block.texture = nullptr;
}

// Drops entries from the tail until both limits hold. One label larger than maxBytes_ still stays
// while it is the only entry, which keeps the block Get is about to return alive.
void SdlTextRenderer::Evict() {
  // The front entry was just used and is never the one to go.
  while (lru_.size() > 1 && (int(lru_.size()) > maxEntries_ || bytes_ > maxBytes_)) {
    Node& last = lru_.back();
    bytes_ -= last.block.bytes;
    Destroy(last.block);
    // Must precede pop_back, since the erase reads the key stored in that node.
    index_.erase(&last.key);
    lru_.pop_back();
  }
}

}  // namespace engine
