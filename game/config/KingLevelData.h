#pragma once
// One king challenge, listed in row order.

#include <optional>
#include <string>

namespace game {

struct KingLevelData {
  int ID = 0;  // the row's advertisement placement is "king" + ID
  int MapID = 0;
  std::optional<std::string> SaveKey;  // player event counter of the advertisements watched
  std::optional<std::string> Name;
  int ADNum = 0;       // advertisements to watch before it can be played, >= 0
  float Value = 0.0f;  // pass rate shown, in percent
  std::optional<std::string> Info;

  bool operator==(const KingLevelData&) const = default;
};

}  // namespace game
