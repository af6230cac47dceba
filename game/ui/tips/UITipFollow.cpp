/*
 * Both Init overloads store what to follow and then go through Place, the same step LateUpdate
 * repeats, so a new tip does not wait for the next frame.
 */
#include "game/ui/tips/UITipFollow.h"

#include "engine/core/GameObject.h"
#include "game/ui/core/UIRoot.h"

namespace game {

void UITipFollow::Awake() { Tra = &transform(); }

void UITipFollow::Init(engine::Vec3 targetPos) {
  TargetPos = targetPos;
  // Place prefers Target over TargetPos, so one left from an earlier Init would override the fixed
  // point.
  Target.Reset();
  Place();
}

void UITipFollow::Init(engine::GameObject* obj, engine::Vec3 offset) {
  Target = obj;
  Offset = offset;
  Place();
}

void UITipFollow::LateUpdate() { Place(); }

void UITipFollow::Place() {
  if (!Tra || !UIRoot::Inst) return;
  const engine::Vec3 world = Target ? Target->transform().position() + Offset : TargetPos;
  Tra->SetPosition(UIRoot::Inst->GetUIPos(world));
}

}  // namespace game
