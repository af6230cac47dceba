#pragma once
// The spotlight on a level object with the banner saying what to press for, until the game
// reports that it happened (isDone). The hole stays open and follows the object: the player's
// presses inside it (and the Space key) reach the level as they always do, so the level plays
// exactly as it would without the tutorial; presses beside the hole are held back. The press
// itself does not finish the step (a press before the tentacle has arrived lets nothing go).
// A target that does not exist ends the step with an error in the log.

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "game/tutorial/ClickTutorial.h"

namespace game {

class PressTutorial : public ClickTutorial {
 public:
  struct Def {
    TargetGetter target;
    engine::Vec3 offset{};         // world units from the target's position
    std::string info;              // the banner's text
    std::function<bool()> isDone;  // asked every frame
    float holeRadius = 200;        // UI units
  };

  PressTutorial(TutorialPanel* panel, Def def);

  bool IsFinish() override;

 private:
  std::function<bool()> isDone_;
};

}  // namespace game
