#include "engine/render/sdl/SoftwareFill.h"

#include <SDL2/SDL.h>

namespace engine {
namespace {

// SDL's DRAW_MUL.
constexpr uint32_t Mul(uint32_t a, uint32_t b) { return a * b / 255; }

template <bool kKeepAlpha>
void BlendRows(SDL_Surface* s, FillArea area, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  const uint32_t inva = 255 - a;
  r = Mul(r, a);
  g = Mul(g, a);
  b = Mul(b, a);
  for (int y = area.y; y < area.y + area.h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch) + area.x;
    for (int x = 0; x < area.w; ++x) {
      const uint32_t p = row[x];
      const uint32_t pr = Mul(inva, (p >> 16) & 0xff) + r;
      const uint32_t pg = Mul(inva, (p >> 8) & 0xff) + g;
      const uint32_t pb = Mul(inva, p & 0xff) + b;
      if constexpr (kKeepAlpha) {
        const uint32_t pa = Mul(inva, p >> 24) + a;
        row[x] = pa << 24 | pr << 16 | pg << 8 | pb;
      } else {
        row[x] = pr << 16 | pg << 8 | pb;
      }
    }
  }
}

}  // namespace

bool BlendFillSurface(SDL_Surface* surface, FillArea area, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  if (!surface || !surface->pixels || !surface->format) return false;
  const SDL_PixelFormat& f = *surface->format;
  if (f.BytesPerPixel != 4 || f.Rmask != 0x00ff0000 || f.Gmask != 0x0000ff00 || f.Bmask != 0x000000ff) return false;
  if (f.Amask != 0 && f.Amask != 0xff000000) return false;
  if (area.w <= 0 || area.h <= 0) return true;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  if (f.Amask) BlendRows<true>(surface, area, r, g, b, a);
  else BlendRows<false>(surface, area, r, g, b, a);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

}  // namespace engine
