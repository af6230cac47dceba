#include "game/tutorial/ShowInfoTutorial.h"

#include "game/tutorial/TutorialPanel.h"

namespace game {

ShowInfoTutorial::ShowInfoTutorial(TutorialPanel* panel, std::string info, Callback startCb)
    : BaseTutorial(panel), Info(std::move(info)), OnStart(std::move(startCb)) {}

void ShowInfoTutorial::Start() {
  if (OnStart) OnStart();
  panel->ShowInfo(Info, [this] { isFinish = true; });
}

void ShowInfoTutorial::End() { panel->CloseInfo(); }

}  // namespace game
