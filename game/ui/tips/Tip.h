#pragma once
// A floating text: each time its object is handed out (activated) the child "Tip" starts at the
// object's point, rises by about LocalH in 0.8 s along the authored curve while drifting up to
// 50 units sideways, and, with IsHide, fades out over its last 0.2 s. The "-1" over the tentacle
// when a bacon is spent and the damage numbers are such tips, handed out by the object pool
// (Pool_OBJ::ShowTip); the pool's own set-up takes them back.
//
// Content ("type": "Tip"): "LocalH": 160 (UI units), "IsHide": true, and "ease", either an ease
// by name ("OutCubic") or curve keys [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2},
// ...]; without one the rise eases OutQuad.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {
class FieldReader;
class GameObject;
class SpriteRenderer;
class Text;
class UIImage;
}  // namespace engine

namespace game {

class Tip : public engine::Component {
 public:
  static constexpr float kRiseSeconds = 0.8f;
  static constexpr float kFadeAt = 0.6f;  // seconds into the rise
  static constexpr float kFadeSeconds = 0.2f;
  static constexpr float kMinRise = 0.8f, kMaxRise = 1.2f;  // factors of LocalH
  static constexpr float kDrift = 50;                       // UI units either way

  // The child "Tip", the part that moves.
  engine::GameObject* TipTra = nullptr;
  // Every image, text and world sprite under "Tip", collected at creation; they all fade as one.
  std::vector<engine::Ref<engine::UIImage>> AllImages;
  std::vector<engine::Ref<engine::Text>> AllTexts;
  std::vector<engine::Ref<engine::SpriteRenderer>> AllSprite;
  // The running rise-and-fade.
  engine::TweenHandle sequence;
  // The curve of the rise.
  engine::Tween::EaseFunction ease;
  // Height of the rise, UI units.
  float LocalH = 120;
  // Fade out at the end of the rise.
  bool IsHide = true;

  // The text of the first child of "Tip".
  void Init(const std::string& s);
  // The same, in `color`, rising `h`.
  void Init(const std::string& s, float h, engine::Color color);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void ReadFields(Tip& tip, engine::FieldReader& fields);

 private:
  engine::Text* FirstText() const;
  void SetAlpha(float alpha);
  void Play();
};

}  // namespace game
