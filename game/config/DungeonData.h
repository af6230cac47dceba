#pragma once
// Challenge quotas (carried in the file; no feature reads them yet).

#include <optional>
#include <string>

namespace game {

struct DungeonData {
  int ID = 0;
  std::optional<std::string> Name;
  std::optional<std::string> Info;
  int FreeUseNum = 0;  // free entries per day
  int ADUseNum = 0;    // further entries per day, one advertisement each

  bool operator==(const DungeonData&) const = default;
};

}  // namespace game
