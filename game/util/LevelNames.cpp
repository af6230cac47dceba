#include "game/util/LevelNames.h"

namespace game {

std::string LevelNames::Main(int level) { return "第" + std::to_string(level) + "关"; }

std::string LevelNames::King(const std::string& name) {
  return name.empty() ? std::string("王者挑战") : kKingPrefix + name;
}

}  // namespace game
