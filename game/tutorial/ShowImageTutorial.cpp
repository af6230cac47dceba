#include "game/tutorial/ShowImageTutorial.h"

#include "game/tutorial/TutorialPanel.h"

namespace game {

ShowImageTutorial::ShowImageTutorial(TutorialPanel* panel, int index, engine::Vec3 pos, Callback startCb, Callback endCb)
    : BaseTutorial(panel), OnStart(std::move(startCb)), OnEnd(std::move(endCb)), Index(index), Pos(pos) {}

void ShowImageTutorial::Start() {
  if (OnStart) OnStart();
  panel->ShowImage(Pos, Index, [this] { isFinish = true; });
}

void ShowImageTutorial::End() {
  panel->HideImage();
  if (OnEnd) OnEnd();
}

}  // namespace game
