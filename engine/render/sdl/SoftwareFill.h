#pragma once
// A translucent rectangle blended straight into a 32-bit surface of the software renderer, to
// the same pixels as SDL's own blended fill (SDL_BlendFillRect) but several times faster: SDL
// blends pixel by pixel, while this loop is one the compiler vectorises. A full-screen veil at
// 1080 × 2340 (the finish screen's dimmed backdrop, the loading screen's) goes from about 3 ms
// to well under one.
//
// The arithmetic is SDL's: the colour is premultiplied by its alpha, and each channel becomes
// colour + (255 − alpha) × channel / 255, alpha included where the surface keeps one.

#include <cstdint>

struct SDL_Surface;

namespace engine {

struct FillArea {
  int x = 0, y = 0, w = 0, h = 0;  // pixels of the surface, already clipped to it
};

// Blends `r, g, b, a` over `area` of `surface`. False (nothing drawn) when the surface is not
// one of the formats handled (ARGB8888 and RGB888); the caller then lets SDL fill.
bool BlendFillSurface(SDL_Surface* surface, FillArea area, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

}  // namespace engine
