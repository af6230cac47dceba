#pragma once
// Serialises the tables into the configuration file's bytes (a GameConfigurations protobuf
// message). Texts that are absent stay absent in the file.

#include <string>

#include "game/config/GameConfigurations.h"

namespace game {

class GameConfigurationsEncoder {
 public:
  // Throws std::invalid_argument for an enumeration value that names no member (only reachable
  // through a cast; the text tables cannot produce one).
  static std::string Encode(const GameConfigurations& configurations);
};

}  // namespace game
