#pragma once
// The game record, saved under "GameInfo": the day count and the date-time stamps of the last
// day check and of the last second the game ran (DateTimeStamp.h; 0 = never written).

#include <cstdint>
#include <string_view>

#include "game/persistence/SaveRecord.h"

namespace game {

struct GameInfo final : SaveRecord<GameInfo> {
  static constexpr std::string_view TypeName = "GameInfo";

  int GameTime = 0;
  // Distinct calendar days on which the game was started.
  int GameDays = 0;
  int64_t LastDayData = 0;
  int64_t OfflineTime = 0;
  int Day = 0;
  int SignDay = 0;

  template <class V>
  void Fields(V& v) {
    v.Field("GameTime", GameTime);
    v.Field("GameDays", GameDays);
    v.Field("LastDayData", LastDayData);
    v.Field("OfflineTime", OfflineTime);
    v.Field("Day", Day, -1);
    v.Field("SignDay", SignDay, -1);
  }
};

}  // namespace game
