#pragma once
// The world's upgrades: the level of every upgradable item and the attribute values they and
// the slot machine's bonuses give, by attribute number. EvolveModel changes them.

#include <map>
#include <string_view>

#include "game/config/AttributeType.h"
#include "game/persistence/SaveRecord.h"

namespace game {

struct EvolveInfo final : SaveRecord<EvolveInfo> {
  static constexpr std::string_view TypeName = "EvolveInfo";

  // Attribute number → value: for an item's attribute its value at the item's level, for a
  // bonus attribute the bonuses won so far.
  std::map<AttributeType, float> Attribute;
  // Item ID → level, from 0; an item without an entry is at level 0.
  std::map<int, int> ItemLV;

  template <class V>
  void Fields(V& v) {
    v.Field("Attribute", Attribute);
    v.Field("ItemLV", ItemLV);
  }
};

}  // namespace game
