/*
 * Combines one skin's configuration row with the saved state held by its owning SkinModel:
 * ownership, advertisement count and selection are asked for on every call, so an item held by a
 * screen follows later changes.
 */
#include "game/model/SkinItemModel.h"

#include "game/model/SkinModel.h"

namespace game {

int SkinItemModel::UseADNum() const { return owner_->GetADNum(Data.SkinType, Data.ID); }

bool SkinItemModel::IsUnlock() const { return owner_->GetSkinState(Data.SkinType, Data.ID); }

bool SkinItemModel::IsSelect() const { return owner_->GetCurrentSkinID(Data.SkinType) == Data.ID; }

bool SkinItemModel::IsCanUnlock() const {
  if (Data.UnlockType == SkinUnlockType::NewYear) return false;
  // With UnlockTime 5 and 3 finished games this is false and RemainTime gives 2.
  return owner_->WorldPlayNum() >= Data.UnlockTime;
}

int SkinItemModel::RemainTime() const { return Data.UnlockTime - owner_->WorldPlayNum(); }

std::string SkinItemModel::IconPath() const {
  switch (Data.SkinType) {
    case BaseSkinType::Meat:
      return "Icon/Skin/Skin_Bacon_icon_" + ImageName();
    case BaseSkinType::Pot:
      return "Icon/Skin/Skin_Pan_icon_0" + std::to_string(Data.ID);
    case BaseSkinType::Hand:
      return "Icon/Skin/Skin_Hand_icon_0" + std::to_string(Data.ID);
  }
  return {};
}

}  // namespace game
