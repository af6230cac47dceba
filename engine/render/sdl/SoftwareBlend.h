#pragma once
// Blending straight into a 32-bit surface of the software renderer, to the very pixels SDL's own
// blenders give, but several times faster: SDL blends pixel by pixel, while these loops are ones
// the compiler vectorises (AVX2 where the processor has it). The large blends of a frame at
// 1080 × 2340 are what they speed up: a full-screen veil (the finish screen's dimmed backdrop,
// the loading screen's) and large baked copies (the finish screen's rays, the kitchen layers).
//
// The arithmetic is SDL's (SDL 2.26, 32-bit formats with red, green and blue where ARGB8888 has
// them; the tests hold it to SDL's pixels):
//   fill: the colour premultiplied by its alpha a, then each channel c becomes
//         colour + (255 − a) × c / 255, the alpha channel too where the surface keeps one;
//   copy: each source pixel of alpha a: none at 0, copied at 255, else each channel becomes
//         (source × a >> 8) + (destination × (255 − a) >> 8), alpha (a × 255 >> 8) + ....

#include <cstdint>

struct SDL_Surface;

namespace engine {

struct BlendArea {
  int x = 0, y = 0, w = 0, h = 0;  // pixels of the destination, already clipped to it
};

// Whether `surface` is one of the formats these loops handle (ARGB8888, RGB888).
bool CanBlendInto(const SDL_Surface* surface);

// Blends `r, g, b, a` over `area` of `surface` (CanBlendInto).
void BlendFill(SDL_Surface* surface, BlendArea area, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// Blends ARGB8888 `source` pixels (`sourcePitch` bytes a row), from its top-left corner, over
// `area` of `surface` (CanBlendInto), one source pixel per destination pixel.
void BlendCopy(SDL_Surface* surface, BlendArea area, const void* source, int sourcePitch);

}  // namespace engine
