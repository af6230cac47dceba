#pragma once
// Picture card number Index (a child of the overlay's "ImageRoot"), until the player taps it.
// A Pos of (0, 0, 0) leaves the card where the layout put it; any other is a UI point.

#include "engine/core/Math.h"
#include "game/tutorial/BaseTutorial.h"

namespace game {

class ShowImageTutorial : public BaseTutorial {
 public:
  ShowImageTutorial(TutorialPanel* panel, int index, engine::Vec3 pos, Callback startCb, Callback endCb);

  void Start() override;
  void End() override;

  Callback OnStart;
  Callback OnEnd;
  int Index = 0;
  engine::Vec3 Pos;
};

}  // namespace game
