/*
 * Turns the progress of an animation state into calls on the animated object's NormalAnimatorCB.
 * OnStateEnter has to come first, since it stores the object that Fire looks up for every event;
 * without an object or a receiver the event is dropped. InfoIndex marks the next entry due and
 * moves on as entries fire.
 */
#include "game/level/NormalStateBehaviour.h"

#include <cmath>

#include "game/level/NormalAnimatorCB.h"

namespace game {

void NormalStateBehaviour::OnStateEnter(engine::GameObject& animated) {
  animator_ = &animated;
  Fire(EnterName);
  InfoIndex = 0;
}

void NormalStateBehaviour::OnStateUpdate(float normalizedTime) {
  const float whole = std::floor(normalizedTime);
  // A time of 2.25 splits into 2 finished cycles and 0.25, so an entry at 0.2 is due and one at
  // 0.3 still waits.
  const float cycle = normalizedTime - whole;
  if (InfoIndex < static_cast<int>(Infos.size()) && Infos[static_cast<size_t>(InfoIndex)].Time <= cycle) {
    Fire(Infos[static_cast<size_t>(InfoIndex)]);
    InfoIndex += 1;
  }
  if (IsLoop && static_cast<int>(whole) != LoopNum) {
    LoopNum = static_cast<int>(whole);
    InfoIndex = 0;
  }
}

void NormalStateBehaviour::OnStateExit() { Fire(ExitName); }

void NormalStateBehaviour::Fire(const BaseAnimatorInfo& info) {
  if (info.EvtName == AttackAnimatorType::Null) return;
  engine::GameObject* object = animator_.Get();
  NormalAnimatorCB* cb = object ? object->GetComponent<NormalAnimatorCB>() : nullptr;
  if (!cb) return;
  switch (info.EvtName) {
    case AttackAnimatorType::OnStart: cb->OnStart(info.Key); break;
    case AttackAnimatorType::OnEnd: cb->OnEnd(info.Key); break;
    case AttackAnimatorType::OnAttack: cb->OnAttack(info.Key); break;
    case AttackAnimatorType::CustomEvent: cb->CustomEvent(info.Key); break;
    case AttackAnimatorType::Null: break;
  }
}

}  // namespace game
