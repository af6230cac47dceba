#pragma once
// One step of a tutorial script. The overlay (TutorialPanel) starts a step, asks it every frame
// whether it is finished, ends it and starts the next one. A step works through the overlay's
// tools (spotlight, banner, information box, picture cards, drag hand) and listens to whatever
// finishes it; End() undoes what Start() set up.
//
// The step kinds, each in its own file:
//   WaitTutorial       a pause of game seconds
//   ShowInfoTutorial   the information box, until it is tapped
//   ShowImageTutorial  a picture card, until it is tapped
//   CustomTutorial     the banner, until a game event is raised
//   CamMoveTutorial    the main camera glides to a point
//   ClickTutorial      the spotlight on a target, until it is tapped (or an event is raised)
//   TutorialCondition  until a condition holds
//   PressTutorial      the spotlight on a level object, until the game says the press happened

#include <functional>

namespace game {

class TutorialPanel;

class BaseTutorial {
 public:
  using Callback = std::function<void()>;

  explicit BaseTutorial(TutorialPanel* panel) : panel(panel) {}
  BaseTutorial(const BaseTutorial&) = delete;
  BaseTutorial& operator=(const BaseTutorial&) = delete;
  virtual ~BaseTutorial() = default;

  virtual bool IsFinish() { return isFinish; }
  virtual void Start() {}
  virtual void End() {}

  // The overlay the step works on, given at construction.
  TutorialPanel* panel;
  // Set by the step when it is done.
  bool isFinish = false;
};

}  // namespace game
