#pragma once
// The entries of an animation-event timeline (NormalStateBehaviour): what to call on the
// animated object's NormalAnimatorCB, with which key, and for timed entries when in the state's
// cycle.

#include <string>

namespace game {

enum class AttackAnimatorType { Null = 0, OnStart = 1, OnEnd = 2, OnAttack = 3, CustomEvent = 4 };

struct BaseAnimatorInfo {
  AttackAnimatorType EvtName = AttackAnimatorType::Null;
  std::string Key;
};

struct AnimatorInfo : BaseAnimatorInfo {
  // Point in the state's cycle, 0 … 1.
  float Time = 0;
};

}  // namespace game
