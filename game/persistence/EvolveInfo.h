#pragma once
// Attribute values of a world, by attribute number. Created and saved with the world; no running
// feature changes them.

#include <map>
#include <string_view>

#include "game/config/AttributeType.h"
#include "game/persistence/SaveRecord.h"

namespace game {

struct EvolveInfo final : SaveRecord<EvolveInfo> {
  static constexpr std::string_view TypeName = "EvolveInfo";

  std::map<AttributeType, float> Attribute;

  template <class V>
  void Fields(V& v) {
    v.Field("Attribute", Attribute);
  }
};

}  // namespace game
