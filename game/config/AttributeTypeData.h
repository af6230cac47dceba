#pragma once
// Item attribute descriptions (carried in the file; no feature reads them yet).

#include <optional>
#include <string>

#include "game/config/AttributeType.h"

namespace game {

struct AttributeTypeData {
  int ID = 0;
  std::optional<std::string> Name;
  std::optional<std::string> tip;
  std::optional<std::string> Info;
  AttributeType Type{};
  bool IsScale = false;  // the attribute's value is a factor rather than an amount

  bool operator==(const AttributeTypeData&) const = default;
};

}  // namespace game
