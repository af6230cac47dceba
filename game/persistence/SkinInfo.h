#pragma once
// Skin ownership and selection of a world. Skin keys are the skin type's name followed by the
// skin's id ("Meat1", "Pot3").

#include <map>
#include <string_view>

#include "game/config/BaseSkinType.h"
#include "game/persistence/SaveRecord.h"
#include "game/persistence/SaveValue.h"

namespace game {

struct SkinInfo final : SaveRecord<SkinInfo> {
  static constexpr std::string_view TypeName = "SkinInfo";

  // Advertisements watched towards each skin, by skin key.
  TextMap<int> SkinADNum;
  int LastUnlockSkin = 0;
  float WingProgress = 0;
  int WingIndex = 0;
  // Owned flags, by skin key.
  TextMap<bool> SkinState;
  // Selected skin id per type.
  std::map<BaseSkinType, int> CurrentSkinID;

  template <class V>
  void Fields(V& v) {
    v.Field("SkinADNum", SkinADNum);
    v.Field("LastUnlockSkin", LastUnlockSkin);
    v.Field("WingProgress", WingProgress);
    v.Field("WingIndex", WingIndex, -1);
    v.Field("SkinState", SkinState);
    v.Field("CurrentSkinID", CurrentSkinID);
  }
};

}  // namespace game
