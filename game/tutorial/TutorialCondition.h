#pragma once
// Waits until a condition holds: func is asked once per frame, from the frame after Start on.

#include <functional>

#include "game/tutorial/BaseTutorial.h"

namespace game {

class TutorialCondition : public BaseTutorial {
 public:
  TutorialCondition(TutorialPanel* panel, std::function<bool()> Func, Callback OnStart);

  bool IsFinish() override;
  void Start() override;

  std::function<bool()> func;
  Callback onStart;
};

}  // namespace game
