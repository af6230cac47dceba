#pragma once
// Item attributes are numbered, not named: any int is a valid AttributeType.

#include "game/config/EnumMembers.h"

namespace game {

enum class AttributeType : int {};

template <>
struct EnumMembers<AttributeType> {
  static constexpr std::string_view TypeName = "AttributeType";
  static constexpr bool AnyNumber = true;
  static constexpr std::array<EnumMember<AttributeType>, 0> List{};
};

}  // namespace game
