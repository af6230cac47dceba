#pragma once
// An animation-event timeline attached to one state of an animated object. Whoever plays the
// state calls the three hooks: OnStateEnter when the state starts, OnStateUpdate with the
// state's normalised time (whole part = finished cycles, fraction = point in the cycle) on every
// update, OnStateExit when it ends. Entries fire on the object's NormalAnimatorCB, at most one
// per update and in time order; a looping state fires them again in every cycle.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/level/AnimatorInfo.h"

namespace game {

class NormalStateBehaviour {
 public:
  bool IsLoop = false;
  BaseAnimatorInfo EnterName;
  BaseAnimatorInfo ExitName;
  // In time order.
  std::vector<AnimatorInfo> Infos;

  int LoopNum = 0;
  int InfoIndex = 0;

  void OnStateEnter(engine::GameObject& animated);
  void OnStateUpdate(float normalizedTime);
  void OnStateExit();

 private:
  void Fire(const BaseAnimatorInfo& info);

  engine::Ref<engine::GameObject> animator_;
};

}  // namespace game
