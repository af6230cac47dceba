#pragma once
// The finish screen's celebration: two confetti cannons at the lower corners of the element's
// rectangle fire paper pieces and curling ribbons up into the screen; the air slows them, they
// flutter and sway down and fade out at the end of their life. Drawn in UI space with plain
// geometry (pieces are small flipping polygons with the house outline, ribbons are strips that
// follow the path their head flew), so a hundred of them cost no textures.
//
// Time is game time: the confetti stands still while an advertisement freezes the game. The
// random source is the engine's, so a seeded run throws the same confetti. It never takes
// pointer hits. Stretch the element over the screen: pieces fly beyond its rectangle freely.
//
// Content ("type": "RibbonConfetti"), ranges as [min, max], distances in canvas units:
//   "pieceCount": 90, "ribbonCount": 12, "colors": ["#f2564e", ...], "life": [2.6, 3.6],
//   "delay": [0, 0.25], "speed": [2800, 3700], "angle": [62, 86] (degrees from +x, the left
//   cannon; the right one mirrors it), "gravity": 1700, "drag": 0.75 (share of speed lost per
//   second), "fallSpeed": 360 (the fastest a piece falls once the air has it),
//   "pieceSize": [36, 22], "ribbonWidth": 20, "playOnEnable": false

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {
class FieldReader;
}

namespace game {

class RibbonConfetti : public engine::Graphic {
 public:
  // Positions are canvas units from the lower-left (left cannon) or lower-right (right cannon)
  // corner of the element's rectangle.
  struct Piece {
    engine::Vec2 position, velocity;
    int cannon = 0;          // 0 = left, 1 = right
    float rotation = 0;      // degrees
    float spin = 0;          // degrees per second
    float flip = 0;          // turn about its own long axis, radians; the cosine squashes it
    float flipSpeed = 0;     // radians per second
    float swayPhase = 0;     // radians
    float delay = 0;         // seconds before it leaves the cannon
    float age = 0, life = 1; // seconds
    engine::Vec2 size;       // canvas units
    int color = 0;           // index into colors
    bool round = false;
  };
  struct Ribbon {
    engine::Vec2 velocity;
    int cannon = 0;
    float twist = 0, twistSpeed = 0;  // radians, radians per second
    float swayPhase = 0;
    float delay = 0;
    float age = 0, life = 1;
    int color = 0;
    // The path behind the head, head first, points about kRibbonSegment apart.
    std::vector<engine::Vec2> trail;
  };

  static constexpr int kMaxCount = 400;
  // Spacing of a ribbon's trail points and how many it keeps: the longest ribbon, in canvas
  // units, is their product.
  static constexpr float kRibbonSegment = 16;
  static constexpr int kRibbonPoints = 18;
  // Share of the life over which the end fades out.
  static constexpr float kFadeOut = 0.25f;

  int pieceCount = 90;
  int ribbonCount = 12;
  std::vector<engine::Color> colors{
      engine::Color::FromHex(0xF2564E), engine::Color::FromHex(0xFFD23F), engine::Color::FromHex(0x74D05B),
      engine::Color::FromHex(0x5CB8F2), engine::Color::FromHex(0xA77BE8), engine::Color::FromHex(0xFFA531)};
  engine::Vec2 life{2.6f, 3.6f};
  engine::Vec2 delay{0, 0.25f};
  engine::Vec2 speed{2800, 3700};
  engine::Vec2 angle{62, 86};
  float gravity = 1700;
  float drag = 0.75f;
  float fallSpeed = 360;
  engine::Vec2 pieceSize{36, 22};
  float ribbonWidth = 20;
  bool playOnEnable = false;

  RibbonConfetti();

  // Fires both cannons, dropping whatever is still in the air.
  void Play();
  void Stop();
  // Something is still in the air (or waiting to be fired).
  bool isPlaying() const;
  const std::vector<Piece>& pieces() const { return pieces_; }
  const std::vector<Ribbon>& ribbons() const { return ribbons_; }
  // The longest a volley can last with these settings, in seconds.
  float MaxDuration() const { return delay.y + life.y; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Moves everything on by `dt` seconds.
  void Advance(float dt);

  std::unique_ptr<engine::Component> Clone() const override;
  static void ReadFields(RibbonConfetti& confetti, engine::FieldReader& fields);

 protected:
  void OnDraw(engine::UIDrawContext& context, const engine::Affine2& localToWorld, const engine::Rect& rect,
              engine::Color color) override;

 private:
  void CopySettingsFrom(const RibbonConfetti& other);

  std::vector<Piece> pieces_;
  std::vector<Ribbon> ribbons_;
};

}  // namespace game
