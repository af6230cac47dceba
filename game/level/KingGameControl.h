#pragma once
// The king challenge: the map of the king level picked last (the world's CurrentKingData), with
// its level card, and no bacon.

#include "game/level/MainGameControl.h"

namespace game {

class KingGameControl : public MainGameControl {
 public:
  void InitMap() override;
  void UseBacon() override { CountPiece(); }
  bool CanLetGo() const override { return true; }
};

}  // namespace game
