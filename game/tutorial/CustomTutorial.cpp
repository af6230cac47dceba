#include "game/tutorial/CustomTutorial.h"

#include "game/tutorial/TutorialPanel.h"

namespace game {

CustomTutorial::CustomTutorial(TutorialPanel* panel, Events e, Callback start, Callback end, std::string Info)
    : BaseTutorial(panel), evt(e), StartCB(std::move(start)), EndCB(std::move(end)), ShowInfo(std::move(Info)) {}

CustomTutorial::~CustomTutorial() { StopListening(); }

void CustomTutorial::Start() {
  if (!ShowInfo.empty()) panel->ShowInfoScrollBanner(ShowInfo, true);
  if (StartCB) StartCB();
  if (!listening_) EvtDispatcher::AddListener(evt, this, &CustomTutorial::OnEvent);
  listening_ = true;
}

void CustomTutorial::OnEvent(const EvtArgs&) { isFinish = true; }

void CustomTutorial::End() {
  panel->HideInfoScrollBanner();
  if (EndCB) EndCB();
  StopListening();
}

void CustomTutorial::StopListening() {
  if (!listening_) return;
  EvtDispatcher::RemoveListener(evt, this, &CustomTutorial::OnEvent);
  listening_ = false;
}

}  // namespace game
