#pragma once
// The tentacle that brings each piece of meat into play. At rest it holds a fresh piece by a pin
// joint ("Center") at its rest position. A delivery glides it to a fixed point above the pan
// (0.8 s), waits for the player's press, lets the piece go (arms swing, one bacon is paid), waits
// 0.5 s, glides back (0.5 s) and hangs a new piece on itself.
//
// The hand is not a simulated body: every physics step it is placed at
// InitPos + (TargetPos − InitPos) × PosScale, and the pin joint drags the hanging piece along.
//
// Children: "ModelList" (one model per hand skin, in skin order; each has descendants "Arm2"
// and "Arm3", the segments that swing on release) and "Center" (the PinJoint2D holding the
// piece by its first bone).
//
// Content ("type": "BaseHand"): no fields.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/EvtDispatcher.h"
#include "game/core/IEnumeratorItem.h"

namespace engine {
class PinJoint2D;
}

namespace game {

class Meat;

class BaseHand : public engine::Component {
 public:
  static constexpr const char* kMeatPrefab = "Meat/Meat";
  // Seconds of game time.
  static constexpr float kOutTime = 0.8f;
  static constexpr float kHeldReleaseDelay = 0.1f;
  static constexpr float kAfterRelease = 0.5f;
  static constexpr float kBackTime = 0.5f;
  static constexpr float kArmSwingTime = 0.25f;
  // Local z rotations of the arm segments after the release, degrees.
  static constexpr float kArm2Release = -11.32f;
  static constexpr float kArm3Release = 12.35f;
  // The piece's speed is cut to this share when the hand arrives: held press, or waiting.
  static constexpr float kHeldSpeedCut = 0.1f;
  static constexpr float kWaitSpeedCut = 0.3f;
  // Letting go is heard and seen: a soft "fwup" and a puff at the hand's tip.
  static constexpr const char* kLetGoSound = "松手";
  static constexpr const char* kLetGoEffect = "CloudPuff";
  static constexpr float kLetGoEffectScale = 5;

  engine::Transform* Tra = nullptr;
  engine::Ref<engine::GameObject> ModelList;
  engine::Ref<engine::GameObject> HandModel;
  engine::Ref<engine::GameObject> Arm2;
  engine::Ref<engine::GameObject> Arm3;
  std::unique_ptr<IEnumeratorItem> iSendMeat;
  engine::Vec3 InitPos;
  engine::Vec3 TargetPos{-17, 21, 0};
  engine::Ref<engine::PinJoint2D> CenterJoint;
  bool Sending = false;
  engine::Ref<Meat> CurrrentMeat;
  float PosScale = 0;
  float OldScale = 0;

  // Starts a delivery unless one runs. A request during a delivery (a piece lost while the hand
  // is still on its way back) is kept and served as soon as the hand is back, so a lost piece is
  // always replaced.
  void SendMeat();
  bool HasPendingSend() const { return pendingSend_; }
  // At the target with a piece, waiting for a press that lets it go.
  bool IsWaitingForPress() const { return waitingForPress_; }
  // Straightens the arms and hangs a new piece on "Center".
  void ResetHand();
  // Lets the piece go: the joint opens, the arms swing, the controller pays for the piece and
  // the piece starts judging itself.
  void ReleaseHand();
  engine::Vec3 CenterPos() const;
  // Shows the model of the worn hand skin and picks up its arm segments.
  void RefreshSkin();
  void Init() { ResetHand(); }
  void StartGame() { SendMeat(); }

  void OnSkinChange(const EvtArgs& args);

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  engine::Routine ISendMeat();
  void TweenPosScale(float to, float seconds);
  void SwingArm(engine::GameObject* arm, float degrees);

  bool pendingSend_ = false;
  bool waitingForPress_ = false;
  bool awoken_ = false;
};

}  // namespace game
