#include "game/level/pools/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/FieldReader.h"

namespace game {
namespace {

// A range with equal or reversed ends gives range.x and draws nothing from the random source.
float Between(engine::Random& random, engine::Vec2 range) {
  return range.x < range.y ? random.Range(range.x, range.y) : range.x;
}

// Content ranges are [min, max]; a reversed one is reported and used the right way round.
void ReadRange(engine::FieldReader& fields, std::string_view key, engine::Vec2& out, float lowest) {
  // Reading into a copy leaves the caller's default untouched when the key gives no value.
  engine::Vec2 v = out;
  if (!fields.Read(key, v)) return;
  if (v.x > v.y) {
    fields.Error(key, "expected [min, max]; swapped");
    std::swap(v.x, v.y);
  }
  // After the swap x is the smaller end, so testing it covers both: with a lowest of 0, [-2, -1]
  // becomes [0, 0] and [-1, 3] becomes [0, 3].
  if (v.x < lowest) {
    fields.Error(key, "values below " + std::to_string(lowest) + " are not allowed; raised");
    v.x = std::max(v.x, lowest);
    v.y = std::max(v.y, lowest);
  }
  out = v;
}

}  // namespace

void ParticleBurst::Play() {
  engine::Random& random = random_;
  particles_.clear();
  particles_.reserve(static_cast<size_t>(count));
  const int spriteCount = std::max<int>(1, static_cast<int>(sprites.size()));
  for (int i = 0; i < count; ++i) {
    Particle p;
    const float heading = Between(random, angle);
    const engine::Vec2 dir = engine::Vec2{1, 0}.Rotated(heading);
    // sqrt spreads starting points evenly over the disc.
    p.position = dir * (radius * std::sqrt(static_cast<float>(random.Value())));
    p.velocity = dir * Between(random, speed);
    p.rotation = random.Range(0.0f, 360.0f);
    p.spin = Between(random, spin);
    p.delay = Between(random, delay);
    p.life = std::max(Between(random, life), 0.01f);
    p.sprite = random.Range(0, spriteCount);
    p.color = colors.empty() ? engine::Color::White() : colors[static_cast<size_t>(random.Range(0, static_cast<int>(colors.size())))];
    particles_.push_back(p);
  }
}

void ParticleBurst::Stop() { particles_.clear(); }

bool ParticleBurst::isPlaying() const {
  return std::any_of(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age < p.life; });
}

float ParticleBurst::SizeOf(const Particle& p) const { return engine::Lerp(size.x, size.y, engine::Clamp01(p.age / p.life)); }

engine::Color ParticleBurst::ColorOf(const Particle& p) const {
  const float t = engine::Clamp01(p.age / p.life);
  // With fadeOut 0.3 the fade starts at 0.7 of the life, and at 0.85 alpha is 1 - 0.15 / 0.3 =
  // 0.5. A fadeOut of 0 skips the division and keeps full alpha.
  const float fadeStart = 1.0f - fadeOut;
  const float alpha = fadeOut > 0 && t > fadeStart ? 1.0f - (t - fadeStart) / fadeOut : 1.0f;
  return p.color.WithAlpha(p.color.a * engine::Clamp01(alpha));
}

float ParticleBurst::MaxDuration() const { return delay.y + life.y; }

std::optional<engine::Bounds> ParticleBurst::bounds() const {
  const engine::Affine2 world = transform().LocalToWorld();
  const engine::Vec3 scale = transform().lossyScale();
  const float grow = std::max(std::abs(scale.x), std::abs(scale.y));
  const float z = transform().position().z;
  std::optional<engine::Bounds> box;
  for (const Particle& p : particles_) {
    if (!Visible(p)) continue;
    const engine::Vec2 at = world.Apply(p.position);
    const float half = SizeOf(p) * grow / 2;
    const engine::Vec3 lo{at.x - half, at.y - half, z}, hi{at.x + half, at.y + half, z};
    if (!box) box = engine::Bounds::FromMinMax(lo, hi);
    box->Encapsulate(lo);
    box->Encapsulate(hi);
  }
  return box;
}

void ParticleBurst::Draw(const engine::RenderContext& context) {
  if (sources_.size() != sprites.size()) {
    sources_.assign(sprites.size(), {});
    for (size_t i = 0; i < sprites.size(); ++i) sources_[i].SetPath(sprites[i]);
  }
  if (sources_.empty()) return;
  const engine::Affine2 world = transform().LocalToWorld();
  const engine::Vec3 scale = transform().lossyScale();
  const float grow = std::max(std::abs(scale.x), std::abs(scale.y));
  for (const Particle& p : particles_) {
    if (!Visible(p)) continue;
    engine::SpriteSource& source = sources_[static_cast<size_t>(std::clamp<int>(p.sprite, 0, int(sources_.size()) - 1))];
    const engine::TextureId texture = source.Texture(context.renderer);
    const engine::Color tint = ColorOf(p);
    if (!texture.IsValid() || tint.a <= 0) continue;
    // `size` is the sprite's width; its height keeps the picture's shape.
    const engine::Vec2 image = source.ImageSize(context.renderer);
    const float width = SizeOf(p) * grow * context.pixelsPerUnit;
    const float height = image.x > 0 ? width * image.y / image.x : width;
    engine::SpriteDraw d;
    d.texture = texture;
    d.position = context.ToCanvas(world.Apply(p.position));
    d.size = {width, height};
    d.rotation = p.rotation - context.rotation;
    d.tint = tint;
    context.renderer.DrawSprite(d);
  }
}

void ParticleBurst::OnEnable() {
  SetSortingLayer(sortingLayer);
  SetSortingOrder(order);
  if (playOnEnable) Play();
}

// Dropping the particles keeps a reactivated object from resuming an old burst when playOnEnable
// is off.
void ParticleBurst::OnDisable() { Stop(); }

void ParticleBurst::Update() { Advance(engine::Time::deltaTime()); }

void ParticleBurst::Advance(float dt) {
  if (dt <= 0) return;
  // The exponential makes drag independent of frame rate: two half steps multiply to the same
  // factor as one whole step.
  const float keep = drag > 0 ? std::exp(-drag * dt) : 1.0f;
  for (Particle& p : particles_) {
    float step = dt;
    if (p.delay > 0) {
      // With 0.01 s of delay left and a step of 0.016 s, delay falls to -0.006 and the particle
      // moves for the remaining 0.006 s.
      p.delay -= step;
      if (p.delay > 0) continue;
      step = -p.delay;  // what is left of this frame after the delay ran out
      p.delay = 0;
    }
    if (p.age >= p.life) continue;
    p.velocity = (p.velocity + gravity * step) * keep;
    p.position += p.velocity * step;
    p.rotation += p.spin * step;
    p.age = std::min(p.age + step, p.life);
  }
}

void ParticleBurst::ReadFields(ParticleBurst& burst, engine::FieldReader& fields) {
  fields.Read("sprites", burst.sprites);
  fields.Read("colors", burst.colors);
  if (fields.Read("count", burst.count) && (burst.count < 0 || burst.count > kMaxCount)) {
    fields.Error("count", "expected 0 to " + std::to_string(kMaxCount) + "; clamped");
    burst.count = std::clamp(burst.count, 0, kMaxCount);
  }
  ReadRange(fields, "life", burst.life, 0.01f);
  ReadRange(fields, "delay", burst.delay, 0);
  ReadRange(fields, "speed", burst.speed, 0);
  ReadRange(fields, "angle", burst.angle, -720);
  ReadRange(fields, "spin", burst.spin, -7200);
  if (fields.Read("radius", burst.radius) && burst.radius < 0) {
    fields.Error("radius", "expected 0 or more; using 0");
    burst.radius = 0;
  }
  fields.Read("gravity", burst.gravity);
  if (fields.Read("drag", burst.drag) && burst.drag < 0) {
    fields.Error("drag", "expected 0 or more; using 0");
    burst.drag = 0;
  }
  // These are birth and death sizes, not a minimum and maximum, so ReadRange would wrongly swap a
  // shrinking pair such as [0.3, 0].
  engine::Vec2 size = burst.size;
  if (fields.Read("size", size)) {
    if (size.x < 0 || size.y < 0) fields.Error("size", "sizes cannot be negative; using 0");
    burst.size = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
  }
  if (fields.Read("fadeOut", burst.fadeOut) && !(burst.fadeOut >= 0 && burst.fadeOut <= 1)) {
    fields.Error("fadeOut", "expected 0 to 1; clamped");
    burst.fadeOut = engine::Clamp01(burst.fadeOut);
  }
  fields.Read("sortingLayer", burst.sortingLayer);
  fields.Read("order", burst.order);
  fields.Read("playOnEnable", burst.playOnEnable);
}

}  // namespace game
