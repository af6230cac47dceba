/*
 * Converts float colours to 8-bit RGBA and keeps an image as one tightly packed buffer, four bytes
 * per pixel without row padding. The constructor sizes that buffer from the clamped dimensions,
 * and reads, writes and counts all index into it.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

Rgba8 Rgba8::From(Color c) {
  // Clamping first keeps the rounded value within 0..255 for the cast; 0.5 becomes 127.5, which
  // lround takes to 128.
  auto channel = [](float v) { return uint8_t(std::lround(Clamp01(v) * 255.0f)); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

int Rgba8::Distance(Rgba8 o) const {
  return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b), std::abs(a - o.a)});
}

Image::Image(int width, int height, Rgba8 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)) {
  // Widening each side to size_t before multiplying avoids int overflow; a zero side leaves the
  // buffer empty.
  bytes_.resize(size_t(width_) * size_t(height_) * 4);
  for (size_t i = 0; i < bytes_.size(); i += 4) {
    bytes_[i] = fill.r;
    bytes_[i + 1] = fill.g;
    bytes_[i + 2] = fill.b;
    bytes_[i + 3] = fill.a;
  }
}

Rgba8 Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const uint8_t* p = &bytes_[(size_t(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba8 value) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &bytes_[(size_t(y) * width_ + x) * 4];
  p[0] = value.r;
  p[1] = value.g;
  p[2] = value.b;
  p[3] = value.a;
}

int Image::Count(Rgba8 value, int tolerance) const {
  int n = 0;
  for (size_t i = 0; i < bytes_.size(); i += 4) {
    const Rgba8 p{bytes_[i], bytes_[i + 1], bytes_[i + 2], bytes_[i + 3]};
    if (p.Distance(value) <= tolerance) ++n;
  }
  return n;
}

}  // namespace engine
