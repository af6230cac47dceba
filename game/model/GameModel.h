#pragma once
// The runtime model over the saved GameInfo: decides once per start whether a new calendar day
// has begun, and counts the days on which the game was started.
//
// Events: raises OnNewDay [] from the day check when the day changed.

#include "engine/core/DateTime.h"

namespace game {

struct GameInfo;

class GameModel {
 public:
  // Keeps the record and runs the day check against the engine clock's local date.
  explicit GameModel(GameInfo& gameInfo);
  GameModel(const GameModel&) = delete;
  GameModel& operator=(const GameModel&) = delete;

  GameInfo& Info;
  // This start is the first one on a new calendar day. A game left running across midnight sees
  // the new day only at its next start.
  bool isNewDay = false;
  // The local date and time of this start's day check.
  engine::DateTime LastDayData;

  bool IsNewDay() const { return isNewDay; }
  int GameDay() const;

 private:
  // The day check, run once by the constructor: new when no check was ever stored, when the
  // stored check lies in an earlier year, or else when its day of the year is earlier than
  // today's. Stores this moment as the last check and counts the day.
  void RefreshDay();
};

}  // namespace game
