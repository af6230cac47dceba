#include "game/screens/features/MainItemCom.h"

#include "game/ads/SDKManager.h"
#include "game/config/AttributeTypeData.h"
#include "game/model/BaseItemModel.h"
#include "game/model/EvolveModel.h"

namespace game {

void MainItemCom::AddLVCB() {
  BaseItemCom::AddLVCB();
  if (SDKManager::Inst && ItemModel)
    SDKManager::Inst->SendEvent("upgrade", {{"number4", std::to_string(ItemModel->LV())}, {"type", Placement(ItemModel->ID)}});
}

std::string MainItemCom::ValueStr() const {
  if (!ItemModel) return "";
  const AttributeTypeData* data = EvolveModel::GetAttributeData(ItemModel->Attribute());
  const std::string name = data && data->Name ? *data->Name + " " : "";
  const bool scale = data && data->IsScale;
  if (ItemModel->IsMax()) return name + (scale ? ReplaceString2("*%") : ReplaceString("*"));
  return name + (scale ? ReplaceString2("*% → #%") : ReplaceString("* → #"));
}

}  // namespace game
