#pragma once
// One upgradable item of the world (a row of ItemData): its level, its value at that level and
// the price of the next one, both read from ItemValueData, whose row LV + 1 holds the item's
// values at level LV (levels count from 0, the screens show LV + 1). An item raises the
// attribute with its own number; every level-up stores the new level and value in the world's
// EvolveInfo and announces Events::OnAttributeRefresh [AttributeType].
//
// Stages: ItemData.MaxLv lists the level caps of the item's stages (10, 20, 30: three stages of
// ten levels). The level-up that opens a new stage is an advance, which only bacon pays for.

#include <string>

#include "game/config/AttributeType.h"
#include "game/config/CurrencyType.h"
#include "game/config/ItemData.h"

namespace game {

class EvolveModel;
struct ItemValueData;

class BaseItemModel {
 public:
  BaseItemModel(const ItemData& data, EvolveModel& owner);
  virtual ~BaseItemModel() = default;
  BaseItemModel(const BaseItemModel&) = delete;
  BaseItemModel& operator=(const BaseItemModel&) = delete;

  const ItemData Data;
  const int ID;
  const std::string Name;
  // What a level-up costs.
  const CurrencyType ConsumeType = CurrencyType::Coin;

  int LV() const;
  // The level the item's row shows ("Lv." LocalLV + 1).
  virtual int LocalLV() const { return LV(); }
  // The highest level: the last stage's cap − 1 (levels count from 0); 0 without stages.
  int MaxLv() const;
  // The price of the next level (0 at the maximum).
  float Consume() const;
  float Value() const;
  // The value one level up (the current value at the maximum).
  float NextValue() const;
  AttributeType Attribute() const { return AttributeType{ID}; }

  bool IsMax() const;
  // Not at the maximum and the world holds the price.
  bool CanUp() const;
  // An advertisement may pay for a level-up of this item.
  bool CanADUP() const { return Data.CanADUP != 0; }
  // The next level-up opens a new stage.
  bool CanAdvanced() const;

  // One level up without payment: the new level and value are stored and announced. Nothing at
  // the maximum.
  virtual void AddLV();
  // One level up, paid with Consume of ConsumeType when `pay`, then the game is saved, so the
  // price and the level are on disk together. Refused (false, nothing changes) at the maximum,
  // when the world cannot pay, and for an unpaid advance.
  bool Upgrade(bool pay);

 private:
  // The ItemValueData row for level `lv`, the last row for a level beyond the table; null when
  // the table is empty.
  static const ItemValueData* Row(int lv);
  // This item's value and consume columns of a row; 0 for an ID the table has no columns for.
  float ValueIn(const ItemValueData& row) const;
  float ConsumeIn(const ItemValueData& row) const;

  EvolveModel& owner_;
};

}  // namespace game
