#pragma once
// Progress in one world (the game has one, id 1): balances, main-level progress, skins and the
// daily counters.

#include <map>
#include <string_view>
#include <vector>

#include "game/config/CurrencyType.h"
#include "game/persistence/EvolveInfo.h"
#include "game/persistence/SaveRecord.h"
#include "game/persistence/SkinInfo.h"

namespace game {

struct WorldInfo final : SaveRecord<WorldInfo> {
  static constexpr std::string_view TypeName = "WorldInfo";

  // Balance per CurrencyType value used as the index: 0 = bacon, 1 = diamonds. A save may hold
  // fewer entries than the default ten.
  std::vector<int> Currency;
  // Main level to play next, from 1.
  int CurrentLevel = 0;
  // Highest main level reached; 0 = not yet set.
  int MaxLevel = 0;
  game::EvolveInfo EvolveInfo;
  game::SkinInfo SkinInfo;
  // Finished games.
  int PlayNum = 0;
  std::map<CurrencyType, float> RewardNum;
  // State per main level number: 1 = unlocked; no entry = locked.
  std::map<int, int> LevelState;
  // Shares made today.
  int DayShareNum = 0;
  // Bacon consumed in total.
  int ConsumeBaconNum = 0;
  // Today's daily challenge: -1 = not opened yet, 0 = opened, 1 = won.
  int DayLevelState = 0;

  template <class V>
  void Fields(V& v) {
    v.Array("Currency", Currency, {30, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    v.Field("CurrentLevel", CurrentLevel, 1);
    v.Field("MaxLevel", MaxLevel);
    v.Field("EvolveInfo", EvolveInfo);
    v.Field("SkinInfo", SkinInfo);
    v.Field("PlayNum", PlayNum);
    v.Field("RewardNum", RewardNum, {{CurrencyType::Coin, 1000.0f}});
    v.Field("LevelState", LevelState);
    v.Field("DayShareNum", DayShareNum);
    v.Field("ConsumeBaconNum", ConsumeBaconNum);
    v.Field("DayLevelState", DayLevelState, -1);
  }
};

}  // namespace game
