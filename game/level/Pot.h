#pragma once
// The pan, the player's only tool. A press tilts it up to 4° and switches its row of push
// areas on for a tenth of a second, which tosses what lies on it; releasing tilts it back to
// −10°. It knows whether meat lies on it (a box test over "ChackArea"), which keeps a level
// from being won while the meat rests in the pan and drives the sizzle, which fades out over a
// second once the meat has left.
//
// Children: "Model" (the skin's sprite), "Effect" (shown with pan skin 2 only), "ChackArea" (a
// box collider used only as the shape of the meat test; author it disabled), "PointList" (the
// push areas, one child per area, each a trigger box with an AreaEffector2D). The pan turns as a
// whole; give it a kinematic Rigidbody2D so that turning sweeps its colliders and carries the
// meat with it.
//
// Content ("type": "Pot"): no fields.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenManager.h"
#include "game/core/EvtDispatcher.h"
#include "game/core/IEnumeratorItem.h"

namespace engine {
class AreaEffector2D;
class BoxCollider2D;
class GameObject;
}  // namespace engine

namespace game {

class Pot : public engine::Component {
 public:
  static constexpr float kUpAngle = 4;       // degrees, world rotation while held
  static constexpr float kDownAngle = -10;   // degrees, at rest
  static constexpr float kUpTime = 0.2f;     // seconds to tilt up
  static constexpr float kDownTime = 0.5f;   // seconds to tilt back
  static constexpr float kPushTime = 0.1f;   // seconds the push areas stay on after a press
  static constexpr const char* kSizzle = "sizzle";
  // Every flip is heard and seen: a cast-iron clank and a spatter of oil off the surface.
  static constexpr const char* kFlipSound = "翻锅";
  static constexpr const char* kFlipEffect = "PanFlip";
  static constexpr float kFlipEffectScale = 6;

  std::vector<engine::Ref<engine::AreaEffector2D>> AreaForces;
  bool IsUp = false;
  engine::Ref<engine::BoxCollider2D> ChackArea;
  engine::Ref<engine::GameObject> ModelTra;
  std::unique_ptr<IEnumeratorItem> iHideSizzle;
  bool IsShowSizzle = false;
  bool IsSizzleHide = true;

  void PutUp();
  void PutDown();
  void SetPowerState(bool powerState);
  // Whether any meat collider overlaps the "ChackArea" box as it lies now.
  bool ChackMeat();
  // Push of area i (of n under "PointList") = (max / n) × i + min, newtons.
  void AdjustPower(float min, float max);
  // Every area under "PointList" pushes at `degrees`, measured in the pan's frame.
  void AdjustAngle(float degrees);
  void RefreshSkin();
  // Authoring: rebuilds "PointList" as the standard row: 20 areas "0" … "19", area i at
  // (0.7 × i − 7, 0.31), a trigger box of 0.7 × 2.8, pushing at 85° with 100 × i + 100 newtons.
  void CreatPoint();
  void Init() {}
  void StartGame() {}

  // The free-update check that starts, keeps and fades the sizzle.
  void SizzleCheck();
  void OnSkinChange(const EvtArgs& args);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine IHideSizzle();
  std::unique_ptr<engine::Tween> RotateTween(float degrees, float seconds);
  // Plays the pan's one motion (a lift with its push, or a lowering), stopping the one before.
  void Play(std::unique_ptr<engine::Tween> motion);

  engine::TweenHandle motion_;
  bool awoken_ = false;
};

}  // namespace game
