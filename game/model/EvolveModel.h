#pragma once
// The world's attributes and the items that raise them, over the world's EvolveInfo. Item
// attributes (numbered like their item, 101 …) take the value of their item's level; bonus
// attributes (the slot machine's speed and experience, 301 and 302) add up what was won.
// Reading an attribute with no item and nothing stored gives 0. The attribute panel shows the
// values; no level rule reads them yet.
//
// Events: raises OnAttributeRefresh [AttributeType] whenever a value changes.

#include <memory>
#include <vector>

#include "game/config/AttributeType.h"
#include "game/model/BaseItemModel.h"

namespace game {

struct AttributeTypeData;
struct EvolveInfo;
class WorldModel;

class EvolveModel {
 public:
  // The bonus attributes the slot machine pays into.
  static constexpr AttributeType kSpeedBonus{301};
  static constexpr AttributeType kEXPBonus{302};

  // Builds one item per ItemData row, in table order.
  EvolveModel(EvolveInfo& info, WorldModel& world);
  EvolveModel(const EvolveModel&) = delete;
  EvolveModel& operator=(const EvolveModel&) = delete;

  EvolveInfo& Info;
  WorldModel& World;
  std::vector<std::unique_ptr<BaseItemModel>> Items;

  // The item with this ID, or null.
  BaseItemModel* GetItem(int id) const;
  float Attribute(AttributeType type) const;
  // Adds `value` to a bonus attribute and announces it. Refused (false) for an item's attribute,
  // which only its item changes, and for a value that is not finite.
  bool AddBonus(AttributeType type, float value);
  // Stores a value and announces it (the items call it on every level-up).
  void SetAttribute(AttributeType type, float value);

  // The table row of an attribute, or null.
  static const AttributeTypeData* GetAttributeData(AttributeType type);
  // The attribute in the current world; 0 before the models exist.
  static float GetAttribute(AttributeType type);
};

}  // namespace game
