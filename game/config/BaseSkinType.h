#pragma once
// The three things a player can dress. The numbers are stored in the configuration file and in
// save records.

#include "game/config/EnumMembers.h"

namespace game {

enum class BaseSkinType : int { Meat = 0, Pot = 1, Hand = 2 };

template <>
struct EnumMembers<BaseSkinType> {
  static constexpr std::string_view TypeName = "BaseSkinType";
  static constexpr bool AnyNumber = false;
  static constexpr std::array<EnumMember<BaseSkinType>, 3> List{{
      {"Meat", BaseSkinType::Meat},
      {"Pot", BaseSkinType::Pot},
      {"Hand", BaseSkinType::Hand},
  }};
};

}  // namespace game
