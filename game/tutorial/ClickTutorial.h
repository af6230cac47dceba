#pragma once
// The spotlight on a target until the player taps it, or until the event evt is raised.
//   UI target (IsUI): the hole sits on the target's point Offset (in the target's own space);
//     a tap on the overlay reaches the target only when it lands on it (EventPermeate).
//   level target: the hole sits on the target's world position as the UI sees it, and stays
//     open: the player's press goes through to the level and counts as the tap.
// The hole follows the target every frame. A target that does not exist (or is destroyed while
// the step runs) ends the step with an error in the log rather than holding the game.

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/EvtDispatcher.h"
#include "game/tutorial/BaseTutorial.h"
#include "game/tutorial/TutorialPanel.h"

namespace engine {
class GameObject;
}

namespace game {

class ClickTutorial : public BaseTutorial {
 public:
  using TargetGetter = std::function<engine::GameObject*()>;

  ClickTutorial(TutorialPanel* panel, bool isui, engine::Vec3 offset, TargetGetter getTarget, Callback onComplete,
                bool isRotate);
  ClickTutorial(TutorialPanel* panel, bool isui, engine::Vec3 offset, TargetGetter getTarget, Events e,
                Callback onComplete, bool isRotate);
  ~ClickTutorial() override;

  void Start() override;
  void End() override;

  TargetGetter GetTargetTra;
  Callback OnComplete;
  engine::Ref<engine::GameObject> ClickTarget;
  bool IsUI = true;
  // A banner shown with the spotlight when ShowInfo is set; ChangeInfoPos puts it in the middle.
  bool ChangeInfoPos = false;
  std::string ShowInfo;
  Events evt = Events::None;
  bool IsRotate = false;  // kept for the scripts; the spotlight does not turn
  engine::Vec3 Offset;

 protected:
  // The spotlight's radius, UI units.
  float holeRadius_ = TutorialPanel::kFocusSize;
  // Whether the tap on the target finishes the step (steps built on this one may wait for
  // something else).
  bool finishOnTap_ = true;

 private:
  void OnEvent(const EvtArgs& args);
  void Aim();
  void StopListening();

  bool started_ = false;
  bool listening_ = false;
};

// Where the spotlight goes for `target` on the UI plane: a UI element's local point `offset`, or
// a level object's world position seen by the main camera.
engine::Vec3 FocusPointOf(engine::GameObject& target, bool isUI, engine::Vec3 offset);

}  // namespace game
