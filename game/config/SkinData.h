#pragma once
// One skin. Ids run 1, 2, 3 ... within each SkinType.

#include <optional>
#include <string>

#include "game/config/BaseSkinType.h"
#include "game/config/EquipGradeType.h"
#include "game/config/SkinUnlockType.h"

namespace game {

struct SkinData {
  int ID = 0;
  std::optional<std::string> Name;
  BaseSkinType SkinType = BaseSkinType::Meat;
  SkinUnlockType UnlockType = SkinUnlockType::Level;
  // Meat: sprite "Sprite/" + ImageName, icon "Icon/Skin/Skin_Bacon_icon_" + ImageName.
  std::optional<std::string> ImageName;
  EquipGradeType Grade = EquipGradeType::稀有;
  int UnlockTime = 0;  // Level skins: finished games after which the skin counts as unlockable
  int ADTime = 0;      // rewarded advertisements that unlock it; 0 = owned from the first start

  bool operator==(const SkinData&) const = default;
};

}  // namespace game
