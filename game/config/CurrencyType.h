#pragma once
// The two currencies, also the index into the world record's balances. Coin is bacon, the energy
// every meat piece of a main level costs.

#include "game/config/EnumMembers.h"

namespace game {

enum class CurrencyType : int { Coin = 0, Diamond = 1 };

template <>
struct EnumMembers<CurrencyType> {
  static constexpr std::string_view TypeName = "CurrencyType";
  static constexpr bool AnyNumber = false;
  static constexpr std::array<EnumMember<CurrencyType>, 2> List{{
      {"Coin", CurrencyType::Coin},
      {"Diamond", CurrencyType::Diamond},
  }};
};

}  // namespace game
