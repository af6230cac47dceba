#pragma once
// The tutorial overlay: plays a script of steps (BaseTutorial) over the game, one after the
// other, and calls the script's completion callback after the last. It sits on the panel stack's
// top layer (drawing order 998: above every ordinary panel, below the currency bar's 999 and the
// loading screen) and offers the tools the steps use:
//
//   spotlight     "ClickRoot": the darkening with a circular hole ("ClickRoot/Focus", a
//                 FocusMaterial) and a pointing hand ("ClickRoot/Hand") that follows the hole;
//                 EventPermeate on "ClickRoot" passes a tap through to a UI target
//   drag hand     "MoveRoot/MoveHand": a hand that pops up at one point and glides to another,
//                 fading, over and over
//   picture cards the children of "ImageRoot", shown one at a time; "ImageRoot" is a full-size
//                 button
//   banner        "InfoRoot/Info" with its "Text": slides in from the right
//   information   "InfoRoot/BackGround" (a full-size button) and "InfoRoot/Image" with the text
//   box           "InfoRoot/Image/Info"
//   input mask    "Mask": holds every press back while a drag hand plays
//   skip          "Skip": finishes the whole script at once, for a player who already knows
//
// Running: StartTutorial(steps, cb) starts the first step; every frame the current step is asked
// whether it is finished, then ended, and the next one started; after the last OnFinish() runs
// `cb`. Whoever started the script closes the overlay (UIRoot::Close<TutorialPanel>(true)).
// Each step is started once and ended once, also when the script is cut short (FinishNow) or
// the overlay goes away mid-script.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/tutorial/BaseTutorial.h"
#include "game/ui/core/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace game {

class EventPermeate;
class FocusMaterial;

class TutorialPanel : public BasePanel {
  PANFLIP_PANEL(TutorialPanel)

 public:
  static constexpr int kSortLayer = 998;
  // The spotlight opens at this radius and closes in on its target (UI units, 0.5 s).
  static constexpr float kFocusOpenSize = 1000;
  static constexpr float kFocusSize = 130;
  static constexpr float kFocusSeconds = 0.5f;
  static constexpr float kFocusHandSeconds = 0.5f;
  // The pointing hand taps: its picture shrinks to this scale and back, once a second.
  static constexpr float kTapScale = 0.85f;
  static constexpr float kTapSeconds = 0.5f;
  // The banner slides this far to the left of where it starts, in 0.5 s.
  static constexpr float kBannerSlideX = -380;
  static constexpr float kBannerSeconds = 0.5f;
  // The drag hand: pops up (0.6 s), then fades out while gliding to its end (2 s), again.
  static constexpr float kHandPopSeconds = 0.6f;
  static constexpr float kHandGlideSeconds = 2;

  engine::GameObject* ClickRoot = nullptr;
  FocusMaterial* FocusMat = nullptr;
  engine::GameObject* FocusHand = nullptr;
  engine::GameObject* MoveRoot = nullptr;
  engine::GameObject* MoveHand = nullptr;
  engine::GameObject* ImageRoot = nullptr;
  engine::GameObject* ClickInfo = nullptr;
  engine::GameObject* InfoRoot = nullptr;
  engine::GameObject* Mask = nullptr;
  engine::Button* SkipBtn = nullptr;

  std::vector<std::unique_ptr<BaseTutorial>> tutorials;
  size_t index = 0;
  bool isPlaying = false;
  BaseTutorial* currentTutorial = nullptr;
  std::function<void()> finishCb;
  std::function<void()> OnUpdate;

  // --- Running ------------------------------------------------------------------------------
  // Appends the steps, keeps `cb` and starts the current step (while a script plays, the steps
  // only join its end). Nothing to play finishes at once.
  void StartTutorial(std::vector<std::unique_ptr<BaseTutorial>> steps, std::function<void()> cb);
  // Ends the current step, runs the completion callback, stops.
  void OnFinish();
  // Cuts the script short: the same as reaching its end. Nothing when no script plays.
  void FinishNow();
  void SetUpdataCB(std::function<void()> callback) { OnUpdate = std::move(callback); }
  // Shows the skip control while the script plays.
  void SetSkippable(bool skippable);
  // A condition asked every frame while the script plays; once it holds, the script is cut
  // short (the level it is about is over).
  void SetStopCondition(std::function<bool()> condition) { stopCondition_ = std::move(condition); }

  // --- Spotlight ----------------------------------------------------------------------------
  // Opens the hole wide and closes it in on the UI point `pos` (to `size`), moving the hand there.
  void FocusTo(engine::Vec3 pos) { FocusTo(pos, kFocusSize); }
  void FocusTo(engine::Vec3 pos, float size);
  // A level object is about to be shown (nothing to prepare here).
  void FocusTo(engine::Transform* target, bool isUI);
  // Puts the hole on the UI point `pos` at once; the hand glides there in 0.5 s.
  void MoveFocus(engine::Vec3 pos);
  // Shows the spotlight for `t`. A UI target (isui) gets a closed hole and a tap on it is passed
  // through (EventPermeate); a level object gets an open hole, and the player's next press that
  // reaches the level runs `action` (CamEventPermeate on the main camera). `isRotate` is unused.
  void SetTarget(bool isui, bool isRotate, engine::GameObject* t, std::function<void()> action);
  void RevokeTarget(bool isui);

  // --- Texts and pictures -------------------------------------------------------------------
  void ShowInfoScrollBanner(const std::string& info, bool changeInfoPos);
  void HideInfoScrollBanner();
  void ShowInfo(const std::string& info, std::function<void()> action);
  void CloseInfo();
  // Shows picture card `index` only; a `pos` other than (0, 0, 0) places it at that UI point.
  void ShowImage(engine::Vec3 pos, int index, std::function<void()> action);
  void HideImage();

  // --- Drag hand ----------------------------------------------------------------------------
  void StartHandMove(bool isUi, engine::Transform* start, engine::Transform* end);
  void EndHandMove();

  void Awake() override;
  void Start() override;
  void Init() override;
  void Update() override;
  void OnDestroy() override;
  // Escape skips the script when it may be skipped; otherwise the overlay has no back control.
  engine::Button* BackControl() override;

 private:
  void StartCurrent();
  void EndCurrent();
  void StartHandCycle(engine::Vec3 from, engine::Vec3 to);
  // The pointing hand's tapping, on or off.
  void SetHandTapping(bool tapping);
  EventPermeate* permeate() const;

  engine::Button* imageBtn_ = nullptr;
  engine::Button* infoBtn_ = nullptr;
  engine::Text* infoText_ = nullptr;
  engine::Text* bannerText_ = nullptr;
  engine::UIImage* moveHandImg_ = nullptr;
  // The current step has been started and not yet ended.
  bool currentRunning_ = false;
  std::function<bool()> stopCondition_;
  bool skippable_ = false;
  bool finishing_ = false;
};

}  // namespace game
