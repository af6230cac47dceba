#include "game/tutorial/PressTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/tutorial/ClickTutorial.h"
#include "game/tutorial/TutorialPanel.h"

namespace game {

PressTutorial::PressTutorial(TutorialPanel* panel, Def def) : BaseTutorial(panel), def_(std::move(def)) {}

bool PressTutorial::IsFinish() {
  if (!isFinish && started_ && def_.isDone && def_.isDone()) isFinish = true;
  return isFinish;
}

void PressTutorial::Start() {
  engine::GameObject* target = def_.target ? def_.target() : nullptr;
  if (!target) {
    engine::Log::Error("tutorial: the level object to show does not exist; the step is skipped");
    isFinish = true;
    return;
  }
  started_ = true;
  target_ = target;
  panel->FocusTo(FocusPointOf(*target, false, def_.offset), def_.holeRadius);
  panel->SetTarget(false, false, target, nullptr);
  if (!def_.info.empty()) panel->ShowInfoScrollBanner(def_.info, false);
  panel->SetUpdataCB([this] { Aim(); });
}

void PressTutorial::Aim() {
  if (isFinish) return;
  engine::GameObject* target = target_.Get();
  if (!target || target->IsDestroying()) {
    engine::Log::Error("tutorial: the level object shown went away; the step is skipped");
    isFinish = true;
    return;
  }
  panel->MoveFocus(FocusPointOf(*target, false, def_.offset));
}

void PressTutorial::End() {
  if (!started_) return;
  started_ = false;
  panel->HideInfoScrollBanner();
  panel->SetUpdataCB(nullptr);
  panel->RevokeTarget(false);
}

}  // namespace game
