#pragma once
// The daily challenge: today's map (the world's CurrentDayData), no level card, no bacon.

#include "game/level/MainGameControl.h"

namespace game {

class DayGameControl : public MainGameControl {
 public:
  void InitMap() override;
  void UseBacon() override { CountPiece(); }
  bool CanLetGo() const override { return true; }
};

}  // namespace game
