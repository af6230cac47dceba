#pragma once
// A pause: finishes on the first frame on which more than TargetTime seconds of game time have
// been counted since it started. The count stands still while the game is frozen (time scale 0).

#include "game/tutorial/BaseTutorial.h"

namespace game {

class WaitTutorial : public BaseTutorial {
 public:
  WaitTutorial(TutorialPanel* panel, float time, Callback start, Callback end);
  ~WaitTutorial() override;

  void Start() override;
  void End() override;

  Callback StartCB;
  Callback EndCB;
  float TimeValue = 0;  // seconds counted, from 0
  float TargetTime = 0;

 private:
  void Tick();
  void Unsubscribe();

  bool subscribed_ = false;
};

}  // namespace game
