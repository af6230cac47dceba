#include "game/model/GameModel.h"

#include "engine/core/Engine.h"
#include "game/core/EvtDispatcher.h"
#include "game/persistence/DateTimeStamp.h"
#include "game/persistence/GameInfo.h"

namespace game {

GameModel::GameModel(GameInfo& gameInfo) : Info(gameInfo) { RefreshDay(); }

int GameModel::GameDay() const { return Info.GameDays; }

void GameModel::RefreshDay() {
  engine::Clock& clock = engine::Engine::Current().clock();
  const engine::DateTime now = clock.LocalNow();
  if (Info.LastDayData == DateTimeStamp::kNever) {
    Info.GameDays = 1;
    isNewDay = true;
  } else {
    const engine::DateTime last = DateTimeStamp::ToLocal(clock, Info.LastDayData);
    // A check stored in a later year (the clock was moved back) is judged by the day of the year
    // alone.
    isNewDay = last.Year() < now.Year() || last.DayOfYear() < now.DayOfYear();
    if (isNewDay) Info.GameDays += 1;
  }
  Info.LastDayData = DateTimeStamp::FromLocal(clock, now);
  LastDayData = now;
  if (isNewDay) EvtDispatcher::Trigger(Events::OnNewDay);
}

}  // namespace game
