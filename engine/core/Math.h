#pragma once
// Small value types shared by every engine module: vectors, colours, rectangles. World units are
// metres (Box2D), angles are degrees unless a name says otherwise.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
// The standard trigonometric functions take radians, so degree values are multiplied by this
// first.
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
  // A vector of length 1e-6 or less gives the zero vector instead of a division by almost nothing,
  // so callers can't count on unit length. (3, 4) has length 5 and gives (0.6, 0.8).
  Vec2 Normalized() const {
    const float l = Length();
    return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
  }
  // Counter-clockwise rotation by degrees.
  Vec2 Rotated(float degrees) const {
    // (1, 0) rotated by 90 degrees gives about (0, 1), exact only up to float rounding.
    const float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    return {x * c - y * s, x * s + y * c};
  }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Explicit, so a Vec2 never turns into a Vec3 with z = 0 unnoticed.
  constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  // Component-wise product (scales).
  constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }

  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 One() { return {1, 1, 1}; }
};

// Linear RGBA in [0, 1].
struct Color {
  // The default is opaque white, which leaves the other colour unchanged when multiplied.
  float r = 1, g = 1, b = 1, a = 1;

  constexpr bool operator==(const Color&) const = default;
  // Alpha is multiplied too, so tinting by a half-transparent colour halves the opacity.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // From 0xRRGGBB (alpha 1) as written in content ("#ffcc00").
  static constexpr Color FromHex(uint32_t rgb, float alpha = 1) {
    // Each channel is shifted down and masked to 8 bits: 0xffcc00 gives 255, 204 and 0, so (1,
    // 0.8, 0). Bits above the lowest 24 are ignored.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
  }
};

// Axis-aligned rectangle: x, y is the lower-left corner in y-up spaces, the top-left in pixel
// spaces; which one is said where it is used.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr bool Contains(Vec2 p) const {
    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both. A negative width or height contains nothing.
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool operator==(const Rect&) const = default;
};

// The largest rectangle of shape `aspect` (width / height, > 0) centred in a box of `outer`
// size at the origin; all of the box for an aspect of 0 or less.
inline Rect FitAspect(Vec2 outer, float aspect) {
  if (aspect <= 0 || outer.x <= 0 || outer.y <= 0) return {0, 0, outer.x, outer.y};
  if (outer.x / outer.y > aspect) {
    const float w = std::round(outer.y * aspect);
    return {std::floor((outer.x - w) / 2), 0, w, outer.y};
  }
  const float h = std::round(outer.x / aspect);
  return {0, std::floor((outer.y - h) / 2), outer.x, h};
}

// t may lie outside [0, 1] and then extrapolates: Lerp(10, 20, 1.5) is 25. Pass t through Clamp01
// where that is unwanted.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Wraps an angle difference into (-180, 180] degrees: the shortest way round.
inline float DeltaAngle(float current, float target) {
  // fmod keeps the sign of the difference and leaves it within (-360, 360), so one correction by
  // 360 is enough. From 350 to 10 the difference is -340, which becomes 20.
  float d = std::fmod(target - current, 360.0f);
  // The test includes -180 so that a half turn comes out as +180 in both directions.
  if (d <= -180.0f) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

}  // namespace engine
