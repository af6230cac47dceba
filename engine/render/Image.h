#pragma once
// Pixels in memory: what render targets and screenshots read back, and what CreateTexture takes.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;

  static Rgba8 From(Color c);
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  // Largest difference of one channel; for comparisons that allow rounding.
  int Distance(Rgba8 o) const;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba8 fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }

  // Out-of-range coordinates read as transparent black and are ignored when written.
  Rgba8 At(int x, int y) const;
  void Set(int x, int y, Rgba8 value);

  // Row-major, top row first, 4 bytes per pixel in R, G, B, A order.
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t>& Bytes() { return bytes_; }

  // Pixels within `tolerance` of `value` on every channel.
  int Count(Rgba8 value, int tolerance = 0) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> bytes_;
};

}  // namespace engine
