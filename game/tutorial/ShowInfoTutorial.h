#pragma once
// The information box with a text, until the player taps it.

#include <string>

#include "game/tutorial/BaseTutorial.h"

namespace game {

class ShowInfoTutorial : public BaseTutorial {
 public:
  ShowInfoTutorial(TutorialPanel* panel, std::string info, Callback startCb);

  void Start() override;
  void End() override;

  std::string Info;
  Callback OnStart;
};

}  // namespace game
