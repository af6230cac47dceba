/*
 * Turns one sprite description into vertices and indices appended to the caller's vectors. Build
 * resolves size, flips, pivot, rotation and source into a QuadFrame, then picks the geometry by
 * mode: one quad, up to nine cells, a cropped quad or a triangle fan. That geometry is worked out
 * in unrotated local pixels and source-relative coordinates, and QuadFrame::Make alone converts
 * both. Indices count from the vertices already present, so several sprites can share the same
 * vectors.
 */
#include "engine/render/SpriteMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Maps quad-local pixels (0..w, 0..h, y down) to the canvas and source-relative 0..1
// coordinates to coordinates across the whole image.
struct QuadFrame {
  // Magnitudes: a negative draw size survives only in the flip flags.
  float w = 0, h = 0;
  bool flipX = false, flipY = false;
  Vec2 pivot, position;
  float cos = 1, sin = 0;
  Rect source;
  Vec2 image;
  Color tint;

  Vertex Make(float x, float y, float u, float v) const {
    // Mirroring moves the position and leaves u and v alone. With w = 100, the vertex at x = 0
    // goes to 100 but still carries u = 0, so the image reverses while the quad covers the same
    // area.
    if (flipX) x = w - x;
    if (flipY) y = h - y;
    // Offsets from the pivot, which therefore stays on `position` whatever the rotation. At 90°
    // (cos 0, sin 1) a point 10 to the right of the pivot ends up 10 above it.
    const float lx = x - pivot.x * w, ly = y - pivot.y * h;
    Vertex out;
    // Counter-clockwise on screen with y pointing down.
    out.position = {position.x + lx * cos + ly * sin, position.y - lx * sin + ly * cos};
    out.uv = {(source.x + u * source.width) / image.x, (source.y + v * source.height) / image.y};
    out.color = tint;
    return out;
  }
};

void AddQuad(const QuadFrame& f, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
             std::vector<Vertex>& vertices, std::vector<int>& indices) {
  const int base = int(vertices.size());
  vertices.push_back(f.Make(x0, y0, u0, v0));
  vertices.push_back(f.Make(x1, y0, u1, v0));
  vertices.push_back(f.Make(x1, y1, u1, v1));
  vertices.push_back(f.Make(x0, y1, u0, v1));
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Shrinks two borders proportionally when together they exceed the length they divide.
void FitBorders(float& a, float& b, float length) {
  // Taken before either border changes, so both shrink by the same factor: 30 and 10 over a length
  // of 20 become 15 and 5.
  const float sum = a + b;
  if (sum > length && sum > 0) {
    a *= length / sum;
    b *= length / sum;
  }
}

void AddSliced(const QuadFrame& f, const SpriteDraw& d, std::vector<Vertex>& vertices, std::vector<int>& indices) {
  float dl = d.border.left * d.borderScale, dr = d.border.right * d.borderScale;
  float dt = d.border.top * d.borderScale, db = d.border.bottom * d.borderScale;
  FitBorders(dl, dr, f.w);
  FitBorders(dt, db, f.h);
  // The source borders are fitted separately, against the source size. Borders squeezed on the
  // canvas therefore still show their full part of the image, only smaller.
  float ul = d.border.left, ur = d.border.right, vt = d.border.top, vb = d.border.bottom;
  FitBorders(ul, ur, f.source.width);
  FitBorders(vt, vb, f.source.height);
  // Cell edges on the canvas and in the source, index for index. Borders of 10 at scale 1 on a
  // quad 100 wide with a source 40 wide give xs 0, 10, 90, 100 and us 0, 0.25, 0.75, 1.
  const float xs[4] = {0, dl, f.w - dr, f.w};
  const float ys[4] = {0, dt, f.h - db, f.h};
  const float us[4] = {0, ul / f.source.width, 1 - ur / f.source.width, 1};
  const float vs[4] = {0, vt / f.source.height, 1 - vb / f.source.height, 1};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !d.fillCenter) continue;
      // A zero border makes an empty row or column; with no borders at all only the middle cell
      // remains.
      if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
      AddQuad(f, xs[col], ys[row], xs[col + 1], ys[row + 1], us[col], vs[row], us[col + 1], vs[row + 1], vertices,
              indices);
    }
  }
}

// The point of the unit square's outline in direction `degrees` from its centre (y down, so
// growing angles turn clockwise on screen).
Vec2 SquarePoint(float degrees) {
  const float rad = degrees * kDeg2Rad;
  const float dx = std::cos(rad), dy = std::sin(rad);
  // Stretches the direction until its larger component reaches the edge. At 45° both are about
  // 0.707, so t is about 0.707 and the point is the corner (1, 1). The larger component of a unit
  // vector is never near zero, so the division is sound.
  const float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
  return {std::clamp(0.5f + dx * t, 0.0f, 1.0f), std::clamp(0.5f + dy * t, 0.0f, 1.0f)};
}

void AddRadial(const QuadFrame& f, const SpriteDraw& d, float amount, std::vector<Vertex>& vertices,
               std::vector<int>& indices) {
  float start = 90;  // Bottom
  switch (d.fillOrigin) {
    case FillOrigin::Right: start = 0; break;
    case FillOrigin::Bottom: start = 90; break;
    case FillOrigin::Left: start = 180; break;
    case FillOrigin::Top: start = 270; break;
  }
  const float direction = d.fillClockwise ? 1.0f : -1.0f;
  // With y down, a quarter filled clockwise from Bottom runs from 90 to 180, which is Left.
  const float end = start + direction * amount * 360.0f;

  const int center = int(vertices.size());
  vertices.push_back(f.Make(0.5f * f.w, 0.5f * f.h, 0.5f, 0.5f));
  auto addPoint = [&](float degrees) {
    const Vec2 p = SquarePoint(degrees);
    vertices.push_back(f.Make(p.x * f.w, p.y * f.h, p.x, p.y));
  };
  addPoint(start);
  // The square's corners sit at 45° + k·90°; the outline bends there.
  if (direction > 0) {
    // Starts at the first corner strictly past `start`: from 90, floor(1.5) * 90 + 45 = 135. Half
    // a turn ends at 270, so 135 and 225 are added. Without the corners the fan would cut straight
    // across them.
    for (float c = std::floor((start - 45) / 90 + 1) * 90 + 45; c < end; c += 90) addPoint(c);
  } else {
    for (float c = std::ceil((start - 45) / 90 - 1) * 90 + 45; c > end; c -= 90) addPoint(c);
  }
  addPoint(end);
  for (int i = center + 1; i + 1 < int(vertices.size()); ++i) indices.insert(indices.end(), {center, i, i + 1});
}

}  // namespace

float SpriteMesh::PixelsPerUnit(const SpriteDraw& d, Vec2 imageSize) {
  const Rect src = d.source.value_or(Rect{0, 0, imageSize.x, imageSize.y});
  const bool hasBorders = d.border.left > 0 || d.border.right > 0 || d.border.top > 0 || d.border.bottom > 0;
  // Borders are drawn at borderScale whatever the quad's size, so they decide the detail needed.
  if (d.mode == ImageMode::Sliced && hasBorders) return std::abs(d.borderScale);
  const float sx = src.width > 0 ? std::abs(d.size.x) / src.width : 0;
  const float sy = src.height > 0 ? std::abs(d.size.y) / src.height : 0;
  // The more stretched axis wins: a 100 × 100 image drawn at 200 × 300 gives 3.
  return std::max(sx, sy);
}

bool SpriteMesh::Build(const SpriteDraw& d, Vec2 imageSize, std::vector<Vertex>& vertices, std::vector<int>& indices) {
  if (d.size.x == 0 || d.size.y == 0 || d.tint.a <= 0) return false;
  QuadFrame f;
  f.w = std::abs(d.size.x);
  f.h = std::abs(d.size.y);
  // Two mirrorings cancel out, hence the inequality used as an exclusive or.
  f.flipX = d.flipX != (d.size.x < 0);
  f.flipY = d.flipY != (d.size.y < 0);
  f.pivot = d.pivot;
  f.position = d.position;
  f.cos = std::cos(d.rotation * kDeg2Rad);
  f.sin = std::sin(d.rotation * kDeg2Rad);
  // Make divides by these, so an image without a size counts as 1 unit.
  f.image = {imageSize.x > 0 ? imageSize.x : 1, imageSize.y > 0 ? imageSize.y : 1};
  f.source = d.source.value_or(Rect{0, 0, f.image.x, f.image.y});
  if (f.source.width <= 0 || f.source.height <= 0) return false;
  f.tint = d.tint;

  switch (d.mode) {
    case ImageMode::Simple:
      AddQuad(f, 0, 0, f.w, f.h, 0, 0, 1, 1, vertices, indices);
      return true;
    case ImageMode::Sliced:
      AddSliced(f, d, vertices, indices);
      return true;
    case ImageMode::Filled: break;
  }

  const float a = Clamp01(d.fillAmount);
  if (a <= 0) return false;
  // A full fill is the plain quad, so AddRadial handles only partial turns.
  if (a >= 1) {
    AddQuad(f, 0, 0, f.w, f.h, 0, 0, 1, 1, vertices, indices);
    return true;
  }
  switch (d.fillMethod) {
    case FillMethod::Horizontal:
      // Position and texture are cropped together, so the image is uncovered rather than squeezed.
      // A quarter from the Right on a quad 100 wide covers x 75..100 with u 0.75..1. Any other
      // origin fills from the left.
      if (d.fillOrigin == FillOrigin::Right)
        AddQuad(f, f.w * (1 - a), 0, f.w, f.h, 1 - a, 0, 1, 1, vertices, indices);
      else
        AddQuad(f, 0, 0, f.w * a, f.h, 0, 0, a, 1, vertices, indices);
      return true;
    case FillMethod::Vertical:
      if (d.fillOrigin == FillOrigin::Top)
        AddQuad(f, 0, 0, f.w, f.h * a, 0, 0, 1, a, vertices, indices);
      else
        AddQuad(f, 0, f.h * (1 - a), f.w, f.h, 0, 1 - a, 1, 1, vertices, indices);
      return true;
    case FillMethod::Radial360:
      AddRadial(f, d, a, vertices, indices);
      return true;
  }
  return false;
}

}  // namespace engine
