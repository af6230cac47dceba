#pragma once
// The guarantees the game's readers rely on when they index the tables without checks of their
// own: at least one main level, a daily-challenge rotation whose rows carry a pass-rate range,
// at least the two New Year steps the screen always draws, reward values long enough for their
// kind and naming existing skins, and skin ids that run 1..N within each skin type.

#include <string>
#include <vector>

#include "game/config/GameConfigurations.h"

namespace game {

class GameConfigurationsValidator {
 public:
  // One line per problem, naming the table and the row (position from 1, and its id); empty when
  // the tables are fine.
  static std::vector<std::string> Check(const GameConfigurations& configurations);
};

}  // namespace game
