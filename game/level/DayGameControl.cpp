/*
 * Passes the map ID of today's challenge to SetupMap; without a world or a picked day it logs an
 * error and sets up nothing.
 */
#include "game/level/DayGameControl.h"

#include "engine/core/Log.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"

namespace game {

void DayGameControl::InitMap() {
  WorldModel* world = DataContral::CurrentWorld();
  if (!world || !world->CurrentDayData) {
    engine::Log::Error("level: no daily challenge picked today; the level has no map");
    return;
  }
  SetupMap(world->CurrentDayData->MapID);
}

}  // namespace game
