/*
 * Simulates and draws a burst of paper pieces and ribbons shot from the two lower corners of the
 * element's rectangle. Play fills both lists with random launches, Update passes frame time to
 * Advance, which moves them, and OnDraw turns the current state into meshes without changing it.
 * Each item waits out its delay, then ages until its life is over; spent items stay in the lists
 * and are skipped until Play or Stop clears them. Positions are relative to the item's cannon, so
 * the rectangle is needed only when drawing. ReadFields keeps loaded settings within the limits
 * the simulation relies on.
 */
#include "game/screens/finish/RibbonConfetti.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/UIDrawContext.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;

// One full turn in radians. Flip, twist and sway phases are in radians, while launch angles,
// rotation and spin are in degrees.
constexpr float kTau = 6.2831853f;
// The house outline, a little see-through so small pieces do not turn dark.
constexpr Color kOutline{0x5C / 255.0f, 0x3A / 255.0f, 0x2E / 255.0f, 0.55f};
// How much darker the back of a piece or ribbon is.
constexpr float kBackShade = 0.72f;
// Sideways sway of falling pieces: canvas units per second at its widest, and its rate.
constexpr float kSwaySpeed = 140;
// In radians per second: one full swing takes 6.28 / 3.2, about 2 seconds.
constexpr float kSwayRate = 3.2f;
// Round pieces are drawn as polygons of this many corners.
constexpr int kRoundCorners = 10;

// An empty range such as {2, 2} gives its lower end without drawing a random number.
float Between(engine::Random& random, Vec2 range) { return range.x < range.y ? random.Range(range.x, range.y) : range.x; }

Color Shade(Color c, float shade) { return {c.r * shade, c.g * shade, c.b * shade, c.a}; }

// Alpha over a life: full, then fading over the last kFadeOut of it.
float FadeAt(float age, float life) {
  // If kFadeOut were 0.25, the fade would start at 0.75, and at 0.9 of the life alpha would be 1 -
  // 0.15 / 0.25 = 0.4. The division needs a life above 0, which Play ensures.
  const float t = engine::Clamp01(age / life);
  const float start = 1 - RibbonConfetti::kFadeOut;
  return t <= start ? 1.0f : engine::Clamp01(1 - (t - start) / RibbonConfetti::kFadeOut);
}

// Air: speed decays by `drag` per second, gravity pulls down, and the fall is capped softly at
// `fallSpeed` so paper flutters instead of dropping.
void Fly(Vec2& velocity, float dt, float drag, float gravity, float fallSpeed) {
  // The exponential makes the decay independent of frame rate: two steps of 0.01 s slow an item as
  // much as one of 0.02 s.
  velocity *= std::exp(-drag * dt);
  velocity.y -= gravity * dt;
  // Each step closes part of the excess: at 60 frames a second 6 * dt is 0.1, so a fall of 500
  // with a cap of 400 becomes 490. The clamp stops a long frame from overshooting the cap.
  if (velocity.y < -fallSpeed) velocity.y = engine::Lerp(velocity.y, -fallSpeed, engine::Clamp01(6 * dt));
}

// Sway starts only once an item falls, so the launch stays straight. Callers add it to the
// movement, never to the stored velocity, so it does not build up.
float Sway(float age, float phase, float vy) { return vy < 0 ? std::sin(age * kSwayRate + phase) * kSwaySpeed : 0.0f; }

// Content ranges are [min, max]; a reversed one is reported and used the right way round.
void ReadRange(engine::FieldReader& fields, std::string_view key, Vec2& out, float lowest) {
  Vec2 v = out;
  if (!fields.Read(key, v)) return;
  // Swapping comes before the lower limit so that raising keeps the order: [3, -1] with a limit of
  // 0 becomes [-1, 3] and then [0, 3].
  if (v.x > v.y) {
    fields.Error(key, "expected [min, max]; swapped");
    std::swap(v.x, v.y);
  }
  if (v.x < lowest) {
    fields.Error(key, "values below " + std::to_string(lowest) + " are not allowed; raised");
    v = {std::max(v.x, lowest), std::max(v.y, lowest)};
  }
  out = v;
}

void ReadCount(engine::FieldReader& fields, std::string_view key, int& out) {
  if (fields.Read(key, out) && (out < 0 || out > RibbonConfetti::kMaxCount)) {
    fields.Error(key, "expected 0 to " + std::to_string(RibbonConfetti::kMaxCount) + "; clamped");
    out = std::clamp(out, 0, RibbonConfetti::kMaxCount);
  }
}

// Written as !(out >= 0) so that NaN, which fails every comparison, also becomes 0.
void ReadNonNegative(engine::FieldReader& fields, std::string_view key, float& out) {
  if (fields.Read(key, out) && !(out >= 0)) {
    fields.Error(key, "expected 0 or more; using 0");
    out = 0;
  }
}

}  // namespace

// The confetti takes no taps, so it does not block buttons it flies over.
RibbonConfetti::RibbonConfetti() { SetRaycastTarget(false); }

// Starts a fresh burst; one still in the air is dropped.
void RibbonConfetti::Play() {
  engine::Random& random = engine::Engine::Current().random();
  // At least 1, so the random colour pick has a valid range even with an empty palette, for which
  // OnDraw shows nothing.
  const int colorCount = std::max(1, static_cast<int>(colors.size()));
  // A launch heading for cannon `side`: the left one fires up and to the right, the right one
  // its mirror image.
  auto heading = [&](int side) {
    // An angle of 60 stays 60 on the left and becomes 120 on the right.
    const float a = Between(random, angle);
    return side == 0 ? a : 180 - a;
  };

  pieces_.clear();
  pieces_.reserve(static_cast<size_t>(pieceCount));
  for (int i = 0; i < pieceCount; ++i) {
    Piece p;
    // Items alternate between the cannons; with an odd count the left one fires one more.
    p.cannon = i % 2;
    p.velocity = Vec2{1, 0}.Rotated(heading(p.cannon)) * Between(random, speed);
    p.rotation = random.Range(0.0f, 360.0f);
    p.spin = random.Range(-540.0f, 540.0f);
    p.flip = random.Range(0.0f, kTau);
    p.flipSpeed = random.Range(6.0f, 14.0f);
    p.swayPhase = random.Range(0.0f, kTau);
    p.delay = Between(random, delay);
    // A life of 0 would make FadeAt divide by zero, hence the floor.
    p.life = std::max(Between(random, life), 0.05f);
    p.round = random.Range(0, 5) == 0;
    const float scale = random.Range(0.75f, 1.25f);
    // Round pieces use the height for both sides, so they are circles when seen face on.
    p.size = p.round ? Vec2{pieceSize.y, pieceSize.y} * scale : pieceSize * scale;
    p.color = random.Range(0, colorCount);
    pieces_.push_back(p);
  }

  ribbons_.clear();
  ribbons_.reserve(static_cast<size_t>(ribbonCount));
  for (int i = 0; i < ribbonCount; ++i) {
    Ribbon r;
    r.cannon = i % 2;
    // Ribbons are lighter for their size: a little slower out of the cannon.
    r.velocity = Vec2{1, 0}.Rotated(heading(r.cannon)) * (Between(random, speed) * 0.85f);
    r.twist = random.Range(0.0f, kTau);
    r.twistSpeed = random.Range(4.0f, 9.0f);
    r.swayPhase = random.Range(0.0f, kTau);
    r.delay = Between(random, delay);
    r.life = std::max(Between(random, life), 0.05f);
    r.color = random.Range(0, colorCount);
    // Two points from the start: the front is the moving head, the one behind it the last point
    // laid down. Advance reads both without checking the size.
    r.trail = {Vec2{}, Vec2{}};
    ribbons_.push_back(std::move(r));
  }
}

void RibbonConfetti::Stop() {
  pieces_.clear();
  ribbons_.clear();
}

// An item still waiting has age 0, so a burst whose delays have not run out already counts as
// playing.
bool RibbonConfetti::isPlaying() const {
  return std::any_of(pieces_.begin(), pieces_.end(), [](const Piece& p) { return p.age < p.life; }) ||
         std::any_of(ribbons_.begin(), ribbons_.end(), [](const Ribbon& r) { return r.age < r.life; });
}

void RibbonConfetti::OnEnable() {
  if (playOnEnable) Play();
}

void RibbonConfetti::OnDisable() { Stop(); }

void RibbonConfetti::Update() { Advance(engine::Time::deltaTime()); }

void RibbonConfetti::Advance(float dt) {
  // With time stopped the confetti hangs still.
  if (dt <= 0) return;
  for (Piece& p : pieces_) {
    // The step that uses up the delay does not move the piece; flight begins with the next one.
    if (p.delay > 0) {
      p.delay -= dt;
      continue;
    }
    if (p.age >= p.life) continue;
    p.age += dt;
    Fly(p.velocity, dt, drag, gravity, fallSpeed);
    p.position += (p.velocity + Vec2{Sway(p.age, p.swayPhase, p.velocity.y), 0}) * dt;
    p.rotation += p.spin * dt;
    p.flip += p.flipSpeed * dt;
  }
  for (Ribbon& r : ribbons_) {
    if (r.delay > 0) {
      r.delay -= dt;
      continue;
    }
    if (r.age >= r.life) continue;
    r.age += dt;
    // More surface, more drag: ribbons hang in the air longer than pieces.
    Fly(r.velocity, dt, drag * 1.2f, gravity, fallSpeed * 0.8f);
    r.trail.front() += (r.velocity + Vec2{Sway(r.age, r.swayPhase, r.velocity.y) * 1.5f, 0}) * dt;
    r.twist += r.twistSpeed * dt;
    // Once the head is a segment away from the last laid point it is duplicated: [H, a] becomes
    // [H, H, a], where the first H flies on and the second stays put. Beyond kRibbonPoints the
    // oldest point is dropped, so the tail follows.
    if ((r.trail[0] - r.trail[1]).Length() >= kRibbonSegment) {
      r.trail.insert(r.trail.begin(), r.trail.front());
      if (static_cast<int>(r.trail.size()) > kRibbonPoints) r.trail.pop_back();
    }
  }
}

void RibbonConfetti::OnDraw(engine::UIDrawContext& ctx, const engine::Affine2& world, const engine::Rect& rect,
                            Color color) {
  if (colors.empty() || color.a <= 0) return;
  const Vec2 origins[2] = {{rect.x, rect.y}, {rect.x + rect.width, rect.y}};
  // Canvas y runs upward and screen y downward: with a screen height of 720, y = 100 lands at 620.
  auto toScreen = [&](Vec2 local) {
    const Vec2 w = world.Apply(local);
    return Vec2{w.x, ctx.screenHeight - w.y};
  };
  // The modulo keeps the index valid if the palette has shrunk since Play chose it.
  auto paletteAt = [&](int index) { return colors[static_cast<size_t>(index) % colors.size()] * color; };

  // Ribbons first: the pieces tumble in front of them.
  std::vector<engine::Vertex> strip;
  for (const Ribbon& r : ribbons_) {
    if (r.delay > 0 || r.age >= r.life || r.trail.size() < 2) continue;
    const float alpha = FadeAt(r.age, r.life);
    const Color base = paletteAt(r.color);
    const Vec2 origin = origins[r.cannon];
    const size_t n = r.trail.size();
    strip.clear();
    for (size_t i = 0; i < n; ++i) {
      // The direction at a point comes from its two neighbours; at either end the point itself
      // stands in for the missing one.
      const Vec2 ahead = r.trail[i == 0 ? 0 : i - 1], behind = r.trail[std::min(i + 1, n - 1)];
      Vec2 along = ahead - behind;
      const float length = along.Length();
      // Points that coincide, as right after a launch or a duplicated head, have no direction;
      // upright is used instead of dividing by zero.
      along = length > 1e-3f ? along * (1 / length) : Vec2{0, 1};
      const Vec2 across{-along.y, along.x};
      // The ribbon twists along its length; its width is the cosine of the twist, the back of
      // the ribbon is darker, and the tail thins out.
      const float twist = std::cos(r.twist + static_cast<float>(i) * 0.6f);
      const float taper = 1 - 0.5f * static_cast<float>(i) / static_cast<float>(n);
      // The floor of 0.18 keeps a thin line visible where the ribbon is edge-on. With 10 points
      // the taper leaves the last one at 0.55 of the width.
      const float half = 0.5f * ribbonWidth * taper * std::max(std::abs(twist), 0.18f);
      const Color c = Shade(base, twist >= 0 ? 1.0f : kBackShade).WithAlpha(base.a * alpha);
      const Vec2 p = origin + r.trail[i];
      strip.push_back({toScreen(p + across * half), c, {}});
      strip.push_back({toScreen(p - across * half), c, {}});
    }
    // One mesh per ribbon, since a shared strip would join neighbouring ribbons with stray
    // triangles.
    ctx.renderer.DrawMesh({.vertices = strip, .topology = engine::MeshTopology::TriangleStrip});
  }

  // One buffer serves both shapes: round pieces fill all of it, rectangles the first four corners.
  std::array<Vec2, kRoundCorners> corners{};
  for (const Piece& p : pieces_) {
    if (p.delay > 0 || p.age >= p.life) continue;
    const float alpha = FadeAt(p.age, p.life);
    const float face = std::cos(p.flip);
    // Seen edge-on the piece is a sliver, never nothing.
    const float squash = std::max(std::abs(face), 0.12f);
    const Vec2 centre = origins[p.cannon] + p.position;
    const Color base = paletteAt(p.color);
    const Color fill = Shade(base, face >= 0 ? 1.0f : kBackShade).WithAlpha(base.a * alpha);
    size_t count = 4;
    if (p.round) {
      count = kRoundCorners;
      for (int k = 0; k < kRoundCorners; ++k) {
        const float a = kTau * static_cast<float>(k) / kRoundCorners;
        corners[static_cast<size_t>(k)] = {std::cos(a) * p.size.x * 0.5f, std::sin(a) * p.size.y * 0.5f * squash};
      }
    } else {
      const float hx = p.size.x * 0.5f, hy = p.size.y * 0.5f * squash;
      corners[0] = {-hx, -hy};
      corners[1] = {hx, -hy};
      corners[2] = {hx, hy};
      corners[3] = {-hx, hy};
    }
    // Rotation comes after the squash, so the axis a piece flips about turns with it.
    for (size_t k = 0; k < count; ++k) corners[k] = toScreen(centre + corners[k].Rotated(p.rotation));
    const std::span<const Vec2> shape(corners.data(), count);
    ctx.renderer.FillPolygon(shape, fill);
    // The fill already carries the element's alpha through its palette colour; the outline is a
    // constant and needs it multiplied in.
    ctx.renderer.DrawPolyline(shape, kOutline.WithAlpha(kOutline.a * alpha * color.a), 1.5f * ctx.canvasScale, true);
  }
}

// Copies settings only, so a clone starts with no confetti in the air. A new setting has to be
// added here and in ReadFields, or clones lose it.
void RibbonConfetti::CopySettingsFrom(const RibbonConfetti& o) {
  pieceCount = o.pieceCount;
  ribbonCount = o.ribbonCount;
  colors = o.colors;
  life = o.life;
  delay = o.delay;
  speed = o.speed;
  angle = o.angle;
  gravity = o.gravity;
  drag = o.drag;
  fallSpeed = o.fallSpeed;
  pieceSize = o.pieceSize;
  ribbonWidth = o.ribbonWidth;
  playOnEnable = o.playOnEnable;
}

std::unique_ptr<engine::Component> RibbonConfetti::Clone() const {
  auto copy = std::make_unique<RibbonConfetti>();
  copy->CopyGraphicFrom(*this);
  copy->CopySettingsFrom(*this);
  return copy;
}

void RibbonConfetti::ReadFields(RibbonConfetti& c, engine::FieldReader& f) {
  Color tint = c.color();
  if (f.Read("color", tint)) c.SetColor(tint);
  ReadCount(f, "pieceCount", c.pieceCount);
  ReadCount(f, "ribbonCount", c.ribbonCount);
  if (f.Read("colors", c.colors) && c.colors.empty()) f.Error("colors", "expected at least one colour; nothing will show");
  // The same floor of 0.05 that Play applies to each life.
  ReadRange(f, "life", c.life, 0.05f);
  ReadRange(f, "delay", c.delay, 0);
  ReadRange(f, "speed", c.speed, 0);
  ReadRange(f, "angle", c.angle, -360);
  ReadNonNegative(f, "gravity", c.gravity);
  ReadNonNegative(f, "drag", c.drag);
  ReadNonNegative(f, "fallSpeed", c.fallSpeed);
  // Read into a copy, so that a rejected size leaves the current one untouched.
  Vec2 size = c.pieceSize;
  if (f.Read("pieceSize", size)) {
    if (!(size.x > 0 && size.y > 0)) f.Error("pieceSize", "expected a width and a height above 0; kept " +
                                                             std::to_string(c.pieceSize.x) + " x " + std::to_string(c.pieceSize.y));
    else c.pieceSize = size;
  }
  ReadNonNegative(f, "ribbonWidth", c.ribbonWidth);
  f.Read("playOnEnable", c.playOnEnable);
}

}  // namespace game
