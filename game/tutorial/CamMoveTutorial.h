#pragma once
// The main camera glides to CamPos over 1 s (CamEventPermeate::MoveTo); its arrival finishes
// the step. Without a main camera the step ends at once, with an error in the log.

#include "engine/core/Math.h"
#include "game/tutorial/BaseTutorial.h"

namespace game {

class CamMoveTutorial : public BaseTutorial {
 public:
  CamMoveTutorial(TutorialPanel* panel, engine::Vec3 pos, Callback onStart);

  void Start() override;
  void End() override;

  engine::Vec3 CamPos;
  Callback OnStart;
};

}  // namespace game
