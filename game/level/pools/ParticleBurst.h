#pragma once
// A burst of sprite particles: every time its object becomes active, `count` particles leave
// the object's origin (or a disc of `radius` around it) in random directions, fly under gravity
// and drag, spin, shrink or grow from size.x to size.y, and fade out over the last `fadeOut`
// share of their life. Particles live in the object's local space, in world units, and move on
// game time. The burst is a world renderer: the cameras draw each visible particle as its sprite
// (by index), `size` world units wide, rotated and faded. Its random source is its own and
// seeded, so a run looks the same every time and never shifts the game's own random picks.
//
// Content ("type": "ParticleBurst"), every range as [min, max]:
//   "sprites": ["Sprite/sparkle"], "colors": ["#ffffff"], "count": 12,
//   "life": [0.6, 1], "delay": [0, 0], "speed": [1.5, 3], "angle": [0, 360], "radius": 0,
//   "gravity": [0, 0], "drag": 0, "size": [0.3, 0], "spin": [-180, 180], "fadeOut": 0.3,
//   "sortingLayer": "Default", "order": 0, "playOnEnable": true
// The sorting fields are the ones every world renderer reads.

#include <string>
#include <vector>

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/RendererComponent.h"
#include "engine/scene/SpriteSource.h"

namespace engine {
class FieldReader;
}

namespace game {

class ParticleBurst : public engine::RendererComponent {
 public:
  struct Particle {
    engine::Vec2 position;  // local, world units
    engine::Vec2 velocity;  // units per second
    float rotation = 0;     // degrees
    float spin = 0;         // degrees per second
    float delay = 0;        // seconds before it appears
    float age = 0;          // seconds since it appeared
    float life = 1;         // seconds
    int sprite = 0;         // index into sprites
    engine::Color color;
  };

  static constexpr int kMaxCount = 256;

  std::vector<std::string> sprites;
  std::vector<engine::Color> colors{engine::Color::White()};
  int count = 12;
  engine::Vec2 life{0.6f, 1.0f};
  engine::Vec2 delay{0, 0};
  engine::Vec2 speed{1.5f, 3.0f};
  engine::Vec2 angle{0, 360};
  float radius = 0;
  engine::Vec2 gravity{0, 0};  // units per second squared
  float drag = 0;              // share of speed lost per second, 0..
  engine::Vec2 size{0.3f, 0};  // at birth, at death
  engine::Vec2 spin{-180, 180};
  float fadeOut = 0.3f;        // 0..1
  std::string sortingLayer = "Default";
  int order = 0;
  bool playOnEnable = true;

  // Starts a new burst (dropping the one in flight).
  void Play();
  void Stop();
  // Some particle has not finished yet.
  bool isPlaying() const;
  const std::vector<Particle>& particles() const { return particles_; }

  // Drawn now: its delay is over and its life is not.
  static bool Visible(const Particle& p) { return p.delay <= 0 && p.age < p.life; }
  float SizeOf(const Particle& p) const;
  engine::Color ColorOf(const Particle& p) const;
  // The longest a burst can last with these settings, in seconds.
  float MaxDuration() const;

  std::optional<engine::Bounds> bounds() const override;
  void Draw(const engine::RenderContext& context) override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Field reader for the component registry.
  static void ReadFields(ParticleBurst& burst, engine::FieldReader& fields);

 private:
  void Advance(float dt);

  std::vector<Particle> particles_;
  // The burst's own random source: how particles scatter never shifts the game's own picks
  // (rewards, ad creatives), however many effects play.
  engine::Random random_;
  // One per entry of `sprites`, made at the first draw.
  std::vector<engine::SpriteSource> sources_;
};

}  // namespace game
