#include "game/tutorial/PressTutorial.h"

namespace game {

PressTutorial::PressTutorial(TutorialPanel* panel, Def def)
    : ClickTutorial(panel, false, def.offset, std::move(def.target), nullptr, false), isDone_(std::move(def.isDone)) {
  ShowInfo = std::move(def.info);
  holeRadius_ = def.holeRadius;
  finishOnTap_ = false;
}

bool PressTutorial::IsFinish() {
  if (!isFinish && ClickTarget && isDone_ && isDone_()) isFinish = true;
  return isFinish;
}

}  // namespace game
