#include "game/model/EvolveModel.h"

#include <any>
#include <cmath>

#include "engine/core/Log.h"
#include "game/config/GameConfigurations.h"
#include "game/core/EvtDispatcher.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/EvolveInfo.h"

namespace game {

EvolveModel::EvolveModel(EvolveInfo& info, WorldModel& world) : Info(info), World(world) {
  if (!DataContral::HasExcleData()) return;
  for (const ItemData& row : DataContral::ExcleData().m_ItemData) Items.push_back(std::make_unique<BaseItemModel>(row, *this));
}

BaseItemModel* EvolveModel::GetItem(int id) const {
  for (const auto& item : Items)
    if (item->ID == id) return item.get();
  return nullptr;
}

float EvolveModel::Attribute(AttributeType type) const {
  if (const BaseItemModel* item = GetItem(static_cast<int>(type))) return item->Value();
  const auto it = Info.Attribute.find(type);
  return it == Info.Attribute.end() ? 0.0f : it->second;
}

bool EvolveModel::AddBonus(AttributeType type, float value) {
  if (GetItem(static_cast<int>(type)) || !std::isfinite(value)) {
    engine::Log::Error("EvolveModel.AddBonus: attribute " + std::to_string(static_cast<int>(type)) +
                       " takes no bonus of " + std::to_string(value));
    return false;
  }
  SetAttribute(type, Attribute(type) + value);
  return true;
}

void EvolveModel::SetAttribute(AttributeType type, float value) {
  Info.Attribute[type] = value;
  EvtDispatcher::Trigger(Events::OnAttributeRefresh, {std::any(type)});
}

const AttributeTypeData* EvolveModel::GetAttributeData(AttributeType type) {
  if (!DataContral::HasExcleData()) return nullptr;
  for (const AttributeTypeData& row : DataContral::ExcleData().m_AttributeTypeData)
    if (row.Type == type) return &row;
  return nullptr;
}

float EvolveModel::GetAttribute(AttributeType type) {
  const WorldModel* world = DataContral::CurrentWorld();
  return world && world->Evolve ? world->Evolve->Attribute(type) : 0.0f;
}

}  // namespace game
