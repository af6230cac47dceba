#include "game/tutorial/WaitTutorial.h"

#include "engine/core/Time.h"
#include "game/core/GameSupport.h"

namespace game {

WaitTutorial::WaitTutorial(TutorialPanel* panel, float time, Callback start, Callback end)
    : BaseTutorial(panel), StartCB(std::move(start)), EndCB(std::move(end)), TargetTime(time) {}

WaitTutorial::~WaitTutorial() { Unsubscribe(); }

void WaitTutorial::Start() {
  if (StartCB) StartCB();
  if (!subscribed_) GameSupport::OnUpdate().Add(BindAction(this, &WaitTutorial::Tick));
  subscribed_ = true;
}

void WaitTutorial::Tick() {
  TimeValue += engine::Time::deltaTime();
  if (TimeValue > TargetTime) {
    isFinish = true;
    Unsubscribe();
  }
}

void WaitTutorial::End() {
  if (EndCB) EndCB();
  Unsubscribe();
}

void WaitTutorial::Unsubscribe() {
  if (!subscribed_) return;
  GameSupport::OnUpdate().Remove(BindAction(this, &WaitTutorial::Tick));
  subscribed_ = false;
}

}  // namespace game
