/*
 * Rejects a filled player record without worlds, so loading falls back to the backup or defaults.
 */
#include "game/persistence/PlayerInfo.h"

namespace game {

std::optional<std::string> PlayerInfo::CheckUsable() const {
  if (WorldInfos.empty()) return "/WorldInfos: the list is empty; the game needs its world";
  return std::nullopt;
}

}  // namespace game
