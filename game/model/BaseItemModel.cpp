#include "game/model/BaseItemModel.h"

#include <algorithm>

#include "game/config/GameConfigurations.h"
#include "game/model/EvolveModel.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/EvolveInfo.h"

namespace game {

BaseItemModel::BaseItemModel(const ItemData& data, EvolveModel& owner)
    : Data(data), ID(data.ID), Name(data.Name.value_or("")), owner_(owner) {}

int BaseItemModel::LV() const {
  const auto it = owner_.Info.ItemLV.find(ID);
  // A stored level outside the item's range (an edited save, a table that shrank) is read
  // clamped into it.
  return it == owner_.Info.ItemLV.end() ? 0 : std::clamp(it->second, 0, MaxLv());
}

int BaseItemModel::MaxLv() const { return Data.MaxLv.empty() ? 0 : std::max(Data.MaxLv.back() - 1, 0); }

float BaseItemModel::Consume() const {
  if (IsMax()) return 0;
  const ItemValueData* row = Row(LV() + 1);
  return row ? ConsumeIn(*row) : 0;
}

float BaseItemModel::Value() const {
  const ItemValueData* row = Row(LV());
  return row ? ValueIn(*row) : 0;
}

float BaseItemModel::NextValue() const {
  const ItemValueData* row = Row(IsMax() ? LV() : LV() + 1);
  return row ? ValueIn(*row) : 0;
}

bool BaseItemModel::IsMax() const { return LV() >= MaxLv(); }

bool BaseItemModel::CanUp() const { return !IsMax() && owner_.World.IsCurrencyEnough(ConsumeType, Consume()); }

bool BaseItemModel::CanAdvanced() const {
  if (IsMax()) return false;
  const int next = LV() + 1;
  // Stage caps count levels from 1: the cap 10 is level 9, and level 10 opens the next stage.
  for (size_t i = 0; i + 1 < Data.MaxLv.size(); ++i)
    if (next == Data.MaxLv[i]) return true;
  return false;
}

void BaseItemModel::AddLV() {
  if (IsMax()) return;
  owner_.Info.ItemLV[ID] = LV() + 1;
  owner_.SetAttribute(Attribute(), Value());
}

bool BaseItemModel::Upgrade(bool pay) {
  if (IsMax()) return false;
  if (pay) {
    const float price = Consume();
    if (!owner_.World.IsCurrencyEnough(ConsumeType, price)) return false;
    owner_.World.SetCurrency(ConsumeType, -price);
  } else if (CanAdvanced()) {
    return false;
  }
  AddLV();
  DataContral::SaveData();
  return true;
}

const ItemValueData* BaseItemModel::Row(int lv) {
  if (!DataContral::HasExcleData()) return nullptr;
  const std::vector<ItemValueData>& rows = DataContral::ExcleData().m_ItemValueData;
  if (rows.empty()) return nullptr;
  // Rows are looked up by their LV column (level + 1), not their position.
  const ItemValueData* best = nullptr;
  for (const ItemValueData& row : rows) {
    if (row.LV == lv + 1) return &row;
    if (row.LV <= lv + 1 && (!best || row.LV > best->LV)) best = &row;
  }
  return best ? best : &rows.front();
}

float BaseItemModel::ValueIn(const ItemValueData& row) const {
  switch (ID) {
    case 101: return row.Value_101;
    case 102: return row.Value_102;
    case 103: return row.Value_103;
    case 201: return row.Value_201;
    case 202: return row.Value_202;
    case 203: return row.Value_203;
    default: return 0;
  }
}

float BaseItemModel::ConsumeIn(const ItemValueData& row) const {
  switch (ID) {
    case 101: return row.Consume_101;
    case 102: return row.Consume_102;
    case 103: return row.Consume_103;
    case 201: return row.Consume_201;
    case 202: return row.Consume_202;
    case 203: return row.Consume_203;
    default: return 0;
  }
}

}  // namespace game
