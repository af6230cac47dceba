#pragma once
// Kind of a reward entry. Its value array reads Coin: [amount]; Skin: [BaseSkinType value, id].

#include "game/config/EnumMembers.h"

namespace game {

enum class BaseRewardType : int { Coin = 0, Skin = 1 };

template <>
struct EnumMembers<BaseRewardType> {
  static constexpr std::string_view TypeName = "BaseRewardType";
  static constexpr bool AnyNumber = false;
  static constexpr std::array<EnumMember<BaseRewardType>, 2> List{{
      {"Coin", BaseRewardType::Coin},
      {"Skin", BaseRewardType::Skin},
  }};
};

}  // namespace game
