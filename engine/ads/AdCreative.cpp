/*
 * Holds a fixed table of four products and paints a picture for each from rectangles, circles,
 * lines and polygons. Get and DrawPicture wrap an index in the same way, so one number picks
 * matching texts, colours and picture. The drawing routines work in coordinates from 0 to 1 and
 * pass them through a Mapper, which scales them to the target. Later shapes cover earlier ones, so
 * the order of the calls is part of each picture.
 */
#include "engine/ads/AdCreative.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

// The order is tied to the switch in DrawPicture: juice, rocket, headphones, bakery. A fifth entry
// would get the bakery picture until it has a case of its own.
const std::array<AdCreative, 4> kCreatives{{
    {"泡泡橙汁", "每一口都是阳光", "立即品尝", Color::FromHex(0xffb347), Color::FromHex(0xfff3df), Color::FromHex(0xe8590c)},
    {"火箭冲冲冲", "一指起飞，冲上云霄", "免费下载", Color::FromHex(0x3b5bdb), Color::FromHex(0xdbe4ff), Color::FromHex(0xf76707)},
    {"云朵耳机", "听见世界的安静", "了解更多", Color::FromHex(0x63c5da), Color::FromHex(0xf1fbfd), Color::FromHex(0x1971c2)},
    {"喵喵面包房", "刚出炉的快乐", "立即预订", Color::FromHex(0xf4a6b8), Color::FromHex(0xfff0f3), Color::FromHex(0xc2255c)},
}};

// Shapes are authored on a 0..1 square and mapped into the target square.
struct Mapper {
  // Width and height should be equal: L scales by the width alone, while P scales y by the height.
  // For a side of 200 at (10, 20), P(0.5, 0.5) is (110, 120) and L(0.1) is 20.
  Rect square;
  Vec2 P(float x, float y) const { return {square.x + x * square.width, square.y + y * square.height}; }
  float L(float v) const { return v * square.width; }
  Rect R(float x, float y, float w, float h) const { return {P(x, y).x, P(x, y).y, L(w), L(h)}; }
};

void Polygon(Renderer& r, const Mapper& m, std::initializer_list<Vec2> unitPoints, Color color) {
  std::vector<Vec2> points;
  points.reserve(unitPoints.size());
  for (Vec2 p : unitPoints) points.push_back(m.P(p.x, p.y));
  r.FillPolygon(points, color);
}

// A rectangle with round ends along its short side.
void Capsule(Renderer& r, const Mapper& m, float x, float y, float w, float h, Color color) {
  // Still in unit coordinates; L and P scale it at each call. For 0.30 by 0.66 the radius is 0.15,
  // and a rectangle 0.36 high joins the two circle centres.
  const float radius = std::min(w, h) / 2;
  if (w >= h) {
    r.FillRect(m.R(x + radius, y, w - 2 * radius, h), color);
    r.FillCircle(m.P(x + radius, y + radius), m.L(radius), color);
    r.FillCircle(m.P(x + w - radius, y + radius), m.L(radius), color);
  } else {
    r.FillRect(m.R(x, y + radius, w, h - 2 * radius), color);
    r.FillCircle(m.P(x + radius, y + radius), m.L(radius), color);
    r.FillCircle(m.P(x + radius, y + h - radius), m.L(radius), color);
  }
}

void DrawJuice(Renderer& r, const Mapper& m) {
  const Color glass = Color::FromHex(0xffd8a8), juice = Color::FromHex(0xfd7e14);
  Capsule(r, m, 0.30f, 0.22f, 0.30f, 0.66f, glass);
  // Inset by 0.03 at the sides and starting 0.18 lower than the glass, so that the bottle looks
  // partly empty.
  Capsule(r, m, 0.33f, 0.40f, 0.24f, 0.45f, juice);
  r.FillRect(m.R(0.37f, 0.12f, 0.16f, 0.12f), Color::FromHex(0x2f9e44));  // cap
  r.FillRect(m.R(0.36f, 0.52f, 0.18f, 0.10f), Color::White().WithAlpha(0.85f));  // label
  // An orange slice leaning on the bottle.
  r.FillCircle(m.P(0.72f, 0.72f), m.L(0.16f), Color::FromHex(0xf08c00));
  r.FillCircle(m.P(0.72f, 0.72f), m.L(0.13f), Color::FromHex(0xffc078));
  for (int i = 0; i < 6; ++i) {
    // Six spokes 60° apart make a full turn. Their length of 0.12 keeps them inside the inner
    // disc, whose radius is 0.13.
    const Vec2 spoke = Vec2{0, -0.12f}.Rotated(60.0f * static_cast<float>(i));
    r.DrawLine(m.P(0.72f, 0.72f), m.P(0.72f + spoke.x, 0.72f + spoke.y), Color::FromHex(0xfff4e6), m.L(0.012f));
  }
  r.FillCircle(m.P(0.38f, 0.36f), m.L(0.03f), Color::White().WithAlpha(0.7f));  // shine
}

void DrawRocket(Renderer& r, const Mapper& m) {
  const Color body = Color::FromHex(0xf8f9fa), fin = Color::FromHex(0xe03131);
  // Comes first so that the body hides its upper part: the flame starts at 0.42 and the body
  // reaches down to 0.66.
  Polygon(r, m, {{0.50f, 0.42f}, {0.62f, 0.62f}, {0.54f, 0.84f}, {0.46f, 0.84f}, {0.38f, 0.62f}}, Color::FromHex(0xffd43b));  // flame
  Polygon(r, m, {{0.38f, 0.56f}, {0.26f, 0.74f}, {0.40f, 0.70f}}, fin);
  Polygon(r, m, {{0.62f, 0.56f}, {0.74f, 0.74f}, {0.60f, 0.70f}}, fin);
  Polygon(r, m, {{0.50f, 0.10f}, {0.60f, 0.26f}, {0.62f, 0.66f}, {0.38f, 0.66f}, {0.40f, 0.26f}}, body);
  Polygon(r, m, {{0.50f, 0.10f}, {0.60f, 0.26f}, {0.40f, 0.26f}}, fin);  // nose
  r.FillCircle(m.P(0.50f, 0.40f), m.L(0.065f), Color::FromHex(0x1c7ed6));
  r.FillCircle(m.P(0.50f, 0.40f), m.L(0.04f), Color::FromHex(0xa5d8ff));
  for (Vec2 star : {Vec2{0.18f, 0.20f}, Vec2{0.82f, 0.30f}, Vec2{0.22f, 0.50f}, Vec2{0.80f, 0.12f}})
    r.FillCircle(m.P(star.x, star.y), m.L(0.018f), Color::White());
}

void DrawHeadphones(Renderer& r, const Mapper& m) {
  const Color bandColor = Color::FromHex(0x495057), cup = Color::FromHex(0x343a40), pad = Color::FromHex(0x74c0fc);
  // The band: half a ring, outer edge over the top and inner edge back.
  std::vector<Vec2> band;
  constexpr int kSteps = 24;
  for (int i = 0; i <= kSteps; ++i) {
    const float a = kPi * static_cast<float>(i) / kSteps;
    band.push_back(m.P(0.50f + 0.33f * std::cos(a), 0.56f - 0.33f * std::sin(a)));
  }
  // The inner arc runs backwards so that the 50 points form one outline, 0.06 thick. Run forwards,
  // the joining edges would cross the band.
  for (int i = kSteps; i >= 0; --i) {
    const float a = kPi * static_cast<float>(i) / kSteps;
    band.push_back(m.P(0.50f + 0.27f * std::cos(a), 0.56f - 0.27f * std::sin(a)));
  }
  r.FillPolygon(band, bandColor);
  Capsule(r, m, 0.14f, 0.48f, 0.14f, 0.30f, cup);
  Capsule(r, m, 0.72f, 0.48f, 0.14f, 0.30f, cup);
  // Each pad overlaps its cup by 0.04 and is drawn over it. Left and right parts mirror each other
  // about x = 0.5, so a change on one side needs its twin.
  Capsule(r, m, 0.24f, 0.52f, 0.06f, 0.22f, pad);
  Capsule(r, m, 0.70f, 0.52f, 0.06f, 0.22f, pad);
  // A small cloud: the brand.
  r.FillCircle(m.P(0.45f, 0.80f), m.L(0.06f), Color::White());
  r.FillCircle(m.P(0.53f, 0.77f), m.L(0.075f), Color::White());
  r.FillCircle(m.P(0.60f, 0.81f), m.L(0.05f), Color::White());
  // Fills the gaps between the circles and gives the cloud a flat base at 0.86, where the outer
  // two circles end.
  r.FillRect(m.R(0.45f, 0.80f, 0.15f, 0.06f), Color::White());
}

void DrawBakery(Renderer& r, const Mapper& m) {
  const Color crust = Color::FromHex(0xd9480f), crumb = Color::FromHex(0xffd8a8);
  // A cat-shaped bun.
  Polygon(r, m, {{0.26f, 0.40f}, {0.30f, 0.16f}, {0.44f, 0.30f}}, crust);
  Polygon(r, m, {{0.74f, 0.40f}, {0.70f, 0.16f}, {0.56f, 0.30f}}, crust);
  // Covers the inner corners of both ears in the same colour, so that no seam shows.
  r.FillCircle(m.P(0.50f, 0.50f), m.L(0.28f), crust);
  r.FillCircle(m.P(0.50f, 0.52f), m.L(0.23f), crumb);
  r.FillCircle(m.P(0.41f, 0.48f), m.L(0.03f), Color::FromHex(0x212529));
  r.FillCircle(m.P(0.59f, 0.48f), m.L(0.03f), Color::FromHex(0x212529));
  Polygon(r, m, {{0.47f, 0.56f}, {0.53f, 0.56f}, {0.50f, 0.60f}}, Color::FromHex(0xe64980));
  // The offset is doubled at the outer end, so the whiskers fan out: 0.04 apart at the face, 0.08
  // at the tips.
  for (float dy : {-0.015f, 0.025f}) {
    r.DrawLine(m.P(0.36f, 0.58f + dy), m.P(0.24f, 0.56f + 2 * dy), Color::FromHex(0x862e9c), m.L(0.008f));
    r.DrawLine(m.P(0.64f, 0.58f + dy), m.P(0.76f, 0.56f + 2 * dy), Color::FromHex(0x862e9c), m.L(0.008f));
  }
  // Steam: fresh from the oven.
  for (float x : {0.40f, 0.50f, 0.60f}) Capsule(r, m, x - 0.015f, 0.04f, 0.03f, 0.10f, Color::White().WithAlpha(0.8f));
}

}  // namespace

int AdCreative::Count() { return static_cast<int>(kCreatives.size()); }

const AdCreative& AdCreative::Get(int index) {
  const int n = Count();
  // In C++ the remainder takes the sign of the dividend, hence the added n: -1 gives -1 + 4 = 3,
  // and 5 gives 1.
  return kCreatives[static_cast<size_t>(((index % n) + n) % n)];
}

void AdCreative::DrawPicture(Renderer& renderer, int index, Rect square) {
  const Mapper m{square};
  const int n = Count();
  switch (((index % n) + n) % n) {
    case 0: DrawJuice(renderer, m); break;
    case 1: DrawRocket(renderer, m); break;
    case 2: DrawHeadphones(renderer, m); break;
    default: DrawBakery(renderer, m); break;
  }
}

}  // namespace engine
