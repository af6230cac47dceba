#include "game/tutorial/ClickTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UISystem.h"
#include "game/tutorial/TutorialPanel.h"
#include "game/ui/core/UIRoot.h"

namespace game {

engine::Vec3 FocusPointOf(engine::GameObject& target, bool isUI, engine::Vec3 offset) {
  if (isUI) {
    const engine::Vec2 p = engine::UISystem::Get().LocalToWorld(target.transform()).Apply(offset.xy());
    return {p.x, p.y, 0};
  }
  const engine::Vec3 world = target.transform().position() + offset;
  return UIRoot::Inst ? UIRoot::Inst->GetUIPos(world) : world;
}

ClickTutorial::ClickTutorial(TutorialPanel* panel, bool isui, engine::Vec3 offset, TargetGetter getTarget,
                             Callback onComplete, bool isRotate)
    : ClickTutorial(panel, isui, offset, std::move(getTarget), Events::None, std::move(onComplete), isRotate) {}

ClickTutorial::ClickTutorial(TutorialPanel* panel, bool isui, engine::Vec3 offset, TargetGetter getTarget, Events e,
                             Callback onComplete, bool isRotate)
    : BaseTutorial(panel),
      GetTargetTra(std::move(getTarget)),
      OnComplete(std::move(onComplete)),
      IsUI(isui),
      evt(e),
      IsRotate(isRotate),
      Offset(offset) {}

ClickTutorial::~ClickTutorial() { StopListening(); }

void ClickTutorial::Start() {
  engine::GameObject* target = GetTargetTra ? GetTargetTra() : nullptr;
  if (!target) {
    engine::Log::Error("tutorial: the element to tap does not exist; the step is skipped");
    isFinish = true;
    return;
  }
  started_ = true;
  ClickTarget = target;
  if (!IsUI) panel->FocusTo(&target->transform(), false);
  panel->FocusTo(FocusPointOf(*target, IsUI, Offset), holeRadius_);
  std::function<void()> onTap;
  if (finishOnTap_) onTap = [this] { isFinish = true; };
  panel->SetTarget(IsUI, false, target, std::move(onTap));
  if (!ShowInfo.empty()) panel->ShowInfoScrollBanner(ShowInfo, ChangeInfoPos);
  panel->SetUpdataCB([this] { Aim(); });
  if (evt != Events::None && !listening_) {
    EvtDispatcher::AddListener(evt, this, &ClickTutorial::OnEvent);
    listening_ = true;
  }
}

void ClickTutorial::Aim() {
  if (isFinish) return;
  engine::GameObject* target = ClickTarget.Get();
  if (!target || target->IsDestroying()) {
    engine::Log::Error("tutorial: the element to tap went away; the step is skipped");
    isFinish = true;
    return;
  }
  panel->MoveFocus(FocusPointOf(*target, IsUI, Offset));
}

void ClickTutorial::OnEvent(const EvtArgs&) { isFinish = true; }

void ClickTutorial::End() {
  StopListening();
  if (started_) {
    panel->HideInfoScrollBanner();
    panel->SetUpdataCB(nullptr);
    panel->RevokeTarget(IsUI);
    started_ = false;
  }
  if (OnComplete) OnComplete();
}

void ClickTutorial::StopListening() {
  if (!listening_) return;
  EvtDispatcher::RemoveListener(evt, this, &ClickTutorial::OnEvent);
  listening_ = false;
}

}  // namespace game
