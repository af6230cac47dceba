#include "game/tutorial/TutorialCondition.h"

namespace game {

TutorialCondition::TutorialCondition(TutorialPanel* panel, std::function<bool()> Func, Callback OnStart)
    : BaseTutorial(panel), func(std::move(Func)), onStart(std::move(OnStart)) {}

bool TutorialCondition::IsFinish() {
  if (!isFinish && func && func()) isFinish = true;
  return isFinish;
}

void TutorialCondition::Start() {
  if (onStart) onStart();
}

}  // namespace game
