#pragma once
// The game's event identifiers. The numbers are fixed: several members keep their number
// although nothing raises them any more.

#include <string_view>

namespace game {

enum class Events : int {
  None = 0,
  OnTouchStart = 1,
  OnTouch = 2,
  OnTouchEnd = 3,
  OnTutorial = 4,
  OnTutorialFinish = 5,
  OnCoinAnim = 6,
  OnNewPanelAdd = 7,
  OnBackMainPanel = 8,
  OnBoxChange = 9,
  OnReleaseSkill = 10,
  OnFinshSkill = 11,
  OnNodeRefresh = 12,
  OnLaterInit = 13,
  OnColorChange = 14,
  OnCamDistanceChange = 15,
  OnTimeChange = 16,
  OnCurrencyChange = 17,
  OnNewDay = 18,
  OnOfflineBack = 19,
  OnShareGameFinish = 20,
  OnMainItemUp = 21,
  OnMainItemAdvanced = 22,
  OnRunItemUp = 23,
  OnRunItemAdvanced = 24,
  OnFinishTask = 25,
  OnTaskGetReward = 26,
  OnRefreshTaskUI = 27,
  OnAttributeRefresh = 28,
  OnEquipValueChange = 29,
  OnCurrentEquipChange = 30,
  OnGetOneEquip = 31,
  OnExtractCard = 32,
  OnFinishDayTask = 33,
  OnRefreshDayTaskUI = 34,
  OnFinishExtractCard = 35,
  OnEquipSleepOver = 36,
  OnCardItemsRefresh = 37,
  OnSkinChange = 38,
  OnFinishGame = 39,
  OnEatUnit = 40,
  OnPlayerLevelUp = 41,
  OnFinishRewardVideo = 42,
  OnRewardADStateChange = 43,
};

inline constexpr int kEventCount = 44;

// The member's name as written above ("OnTimeChange"); "?" for a number outside the enum.
std::string_view EventName(Events evt);

}  // namespace game
