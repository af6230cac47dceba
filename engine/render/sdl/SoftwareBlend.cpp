#include "engine/render/sdl/SoftwareBlend.h"

#include <SDL2/SDL.h>

namespace engine {
namespace {

// SDL's DRAW_MUL.
constexpr uint32_t Mul(uint32_t a, uint32_t b) { return a * b / 255; }

uint32_t* Row(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch) + x;
}

// Without branches in the pixel loop, so that it vectorises.
__attribute__((target_clones("avx2", "default"))) void FillRow(uint32_t* row, int n, uint32_t r, uint32_t g,
                                                               uint32_t b, uint32_t a, bool keepAlpha) {
  const uint32_t inva = 255 - a;
  const uint32_t alphaMask = keepAlpha ? 0xffffffffu : 0;
  for (int x = 0; x < n; ++x) {
    const uint32_t p = row[x];
    const uint32_t pr = Mul(inva, (p >> 16) & 0xff) + r;
    const uint32_t pg = Mul(inva, (p >> 8) & 0xff) + g;
    const uint32_t pb = Mul(inva, p & 0xff) + b;
    const uint32_t pa = (Mul(inva, p >> 24) + a) & alphaMask;
    row[x] = pa << 24 | pr << 16 | pg << 8 | pb;
  }
}

__attribute__((target_clones("avx2", "default"))) void CopyRow(uint32_t* dst, const uint32_t* src, int n) {
  for (int x = 0; x < n; ++x) {
    const uint32_t s = src[x], d = dst[x];
    const uint32_t a = s >> 24, inva = 255 - a;
    const uint32_t r = (((s >> 16) & 0xff) * a >> 8) + (((d >> 16) & 0xff) * inva >> 8);
    const uint32_t g = (((s >> 8) & 0xff) * a >> 8) + (((d >> 8) & 0xff) * inva >> 8);
    const uint32_t b = ((s & 0xff) * a >> 8) + ((d & 0xff) * inva >> 8);
    const uint32_t da = (a * 255 >> 8) + ((d >> 24) * inva >> 8);
    const uint32_t blended = da << 24 | r << 16 | g << 8 | b;
    dst[x] = a == 0 ? d : a == 255 ? s : blended;
  }
}

}  // namespace

bool CanBlendInto(const SDL_Surface* surface) {
  if (!surface || !surface->pixels || !surface->format) return false;
  const SDL_PixelFormat& f = *surface->format;
  return f.BytesPerPixel == 4 && f.Rmask == 0x00ff0000 && f.Gmask == 0x0000ff00 && f.Bmask == 0x000000ff &&
         (f.Amask == 0 || f.Amask == 0xff000000);
}

void BlendFill(SDL_Surface* surface, BlendArea area, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  if (area.w <= 0 || area.h <= 0) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const bool keepAlpha = surface->format->Amask != 0;
  for (int y = area.y; y < area.y + area.h; ++y)
    FillRow(Row(surface, area.x, y), area.w, Mul(r, a), Mul(g, a), Mul(b, a), a, keepAlpha);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void BlendCopy(SDL_Surface* surface, BlendArea area, const void* source, int sourcePitch) {
  if (area.w <= 0 || area.h <= 0) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  for (int y = 0; y < area.h; ++y)
    CopyRow(Row(surface, area.x, area.y + y),
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source) + y * sourcePitch), area.w);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

}  // namespace engine
