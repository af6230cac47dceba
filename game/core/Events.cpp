/*
 * Maps event numbers to their names for log messages, through a table indexed by the number
 * itself.
 */
#include "game/core/Events.h"

#include <array>

namespace game {

std::string_view EventName(Events evt) {
  // A name's position must equal its enum number: OnTouch is 2 and stands third. A new event needs
  // its name here and a larger kEventCount; with a name too few, the last entry would be an empty
  // string, while one too many does not compile.
  static constexpr std::array<std::string_view, kEventCount> kNames = {
      "None",          "OnTouchStart",        "OnTouch",            "OnTouchEnd",
      "OnTutorial",    "OnTutorialFinish",    "OnCoinAnim",         "OnNewPanelAdd",
      "OnBackMainPanel", "OnBoxChange",       "OnReleaseSkill",     "OnFinshSkill",
      "OnNodeRefresh", "OnLaterInit",         "OnColorChange",      "OnCamDistanceChange",
      "OnTimeChange",  "OnCurrencyChange",    "OnNewDay",           "OnOfflineBack",
      "OnShareGameFinish", "OnMainItemUp",    "OnMainItemAdvanced", "OnRunItemUp",
      "OnRunItemAdvanced", "OnFinishTask",    "OnTaskGetReward",    "OnRefreshTaskUI",
      "OnAttributeRefresh", "OnEquipValueChange", "OnCurrentEquipChange", "OnGetOneEquip",
      "OnExtractCard", "OnFinishDayTask",     "OnRefreshDayTaskUI", "OnFinishExtractCard",
      "OnEquipSleepOver", "OnCardItemsRefresh", "OnSkinChange",     "OnFinishGame",
      "OnEatUnit",     "OnPlayerLevelUp",     "OnFinishRewardVideo", "OnRewardADStateChange",
  };
  // An enum can hold a number outside its members through a cast, so the range is tested before
  // indexing.
  const int i = static_cast<int>(evt);
  return i >= 0 && i < kEventCount ? kNames[static_cast<size_t>(i)] : "?";
}

}  // namespace game
