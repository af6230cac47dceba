#pragma once
// Skin grades: rare, epic, legendary. The value indexes the grade-icon list of the resource
// configuration.

#include "game/config/EnumMembers.h"

namespace game {

enum class EquipGradeType : int { 稀有 = 0, 史诗 = 1, 传说 = 2 };

template <>
struct EnumMembers<EquipGradeType> {
  static constexpr std::string_view TypeName = "EquipGradeType";
  static constexpr bool AnyNumber = false;
  static constexpr std::array<EnumMember<EquipGradeType>, 3> List{{
      {"稀有", EquipGradeType::稀有},
      {"史诗", EquipGradeType::史诗},
      {"传说", EquipGradeType::传说},
  }};
};

}  // namespace game
