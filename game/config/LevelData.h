#pragma once
// One main level. Main level N is the row at position N-1 (not the row whose ID is N), and the
// row count is the number of main levels.

#include <optional>
#include <string>

namespace game {

struct LevelData {
  int ID = 0;
  int MapID = 0;                    // map "Map/" + MapID, icon "LevelIcon/" + MapID
  std::optional<std::string> Info;  // the level card's text; absent is not the same as ""

  bool operator==(const LevelData&) const = default;
};

}  // namespace game
