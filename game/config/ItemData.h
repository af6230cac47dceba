#pragma once
// Upgradable items (carried in the file; no feature reads them yet).

#include <optional>
#include <string>
#include <vector>

namespace game {

struct ItemData {
  int ID = 0;
  std::optional<std::string> Name;
  std::optional<std::string> Info;
  int CanADUP = 0;         // non-zero: an advertisement can pay for an upgrade
  std::vector<int> MaxLv;  // level cap per stage

  bool operator==(const ItemData&) const = default;
};

}  // namespace game
