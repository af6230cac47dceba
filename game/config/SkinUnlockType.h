#pragma once
// How a skin is earned: Level skins by advertisements (after a number of games), NewYear skins
// as New Year ladder rewards.

#include "game/config/EnumMembers.h"

namespace game {

enum class SkinUnlockType : int { Level = 0, NewYear = 1 };

template <>
struct EnumMembers<SkinUnlockType> {
  static constexpr std::string_view TypeName = "SkinUnlockType";
  static constexpr bool AnyNumber = false;
  static constexpr std::array<EnumMember<SkinUnlockType>, 2> List{{
      {"Level", SkinUnlockType::Level},
      {"NewYear", SkinUnlockType::NewYear},
  }};
};

}  // namespace game
