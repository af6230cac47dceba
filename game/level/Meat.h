#pragma once
// A piece of meat: a limp strip of small jointed bodies (the bones, children of this object in
// chain order), drawn along the bones with the worn meat skin. The hand holds it by its first
// bone and lets it go; from then on the piece judges itself on the free update:
//   - out of the main camera's view (with a 5-unit margin) on three checks in all: it is lost,
//     tells the level controller and destroys itself;
//   - at rest anywhere but on the pan on five checks in all: the level is won.
// The counters are never reset, so the checks need not be consecutive. A piece that has not been
// let go is never judged. Hard hits play an impact sound and a light haptic pulse.
//
// Content ("type": "Meat"): no fields. The object carries the strip renderer of the skin; its
// child "Light" carries the strip renderer of the skin's highlight ("<image>_Light"), hidden for
// skins without one. Every bone has a Rigidbody2D, a collider and a ChildCollisionEvent, and is
// on the layer "Meat" (7); at least five bones (the fifth is the one that is judged).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/EvtDispatcher.h"

namespace engine {
class Rigidbody2D;
struct Collision2D;
}  // namespace engine

namespace game {

class Meat : public engine::Component {
 public:
  static constexpr int kMeatLayer = 7;
  // Each check adds this to a counter; 0.3 out of view loses the piece, 0.5 at rest wins.
  static constexpr float kCheckStep = 0.1f;
  static constexpr float kDeathLimit = 0.3f;
  static constexpr float kSleepLimit = 0.5f;
  // Hits below this normal impulse (N·s) are silent; at 120 and above the sound is loudest.
  static constexpr float kSilentImpulse = 50;
  static constexpr float kLoudImpulse = 120;
  // Seconds between two impact sounds.
  static constexpr float kImpactCooldown = 0.25f;
  // Below these the centre bone counts as still: m/s, degrees/s, and metres moved per check.
  static constexpr float kRestSpeed = 0.01f;
  static constexpr float kRestAngularSpeed = 0.01f;
  static constexpr float kRestDistance = 0.0025f;
  // A lost piece: its sound, and a puff with a word on the edge of the view where it left
  // (kept this share of the view inside the edge; the effect and the word at these scales).
  static constexpr const char* kLostSound = "no1";
  static constexpr const char* kLostEffect = "LostPoof";
  static constexpr const char* kLostText = "掉啦！";
  static constexpr float kLostCueMargin = 0.2f;
  static constexpr float kLostEffectScale = 6;
  static constexpr float kLostTipScale = 1.3f;

  std::vector<engine::Ref<engine::Rigidbody2D>> BoneList;
  float SleepTime = 0;
  float DeathTime = 0;
  float TimeValue = 0;
  bool IsDestroy = false;
  engine::Vec2 OldPos;

  engine::Rigidbody2D* FristBone() const;
  // The bone whose position and motion are judged: the fifth (the last one of a shorter chain).
  engine::Rigidbody2D* CenterBone() const;

  // Multiplies the linear velocity of every bone by `multiple`.
  void AdjustSpeed(float multiple);
  // From now on the piece judges itself on the free update. Once, when it is let go.
  void StartChackState();
  bool IsChecking() const { return checking_; }
  void RefreshSkin();

  // One state check (the free update calls it every fifth step).
  void ChackState();
  // At rest off the pan: not while meat lies on the pan, else asleep, still or hardly moved.
  bool IsFinish();

  void OnChildCollisionEnter(const engine::Collision2D& collision, engine::Rigidbody2D* bone);
  void OnSkinChange(const EvtArgs& args);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Authoring: turns the children into a bone chain of the standard kind (mass 4, circles of
  // 1.9, hinges limited to ±80° and ±10° for the last), adding what is missing.
  void Creat();

 private:
  void StopChecking();
  void ShowLostCue(engine::Vec2 where);

  bool checking_ = false;
  bool awoken_ = false;
};

}  // namespace game
