/*
 * Passes the map ID of the picked king level to SetupMap; without a world or a picked level it
 * logs an error and sets up nothing.
 */
#include "game/level/KingGameControl.h"

#include "engine/core/Log.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"

namespace game {

void KingGameControl::InitMap() {
  WorldModel* world = DataContral::CurrentWorld();
  if (!world || !world->CurrentKingData) {
    engine::Log::Error("level: no king challenge picked; the level has no map");
    return;
  }
  SetupMap(world->CurrentKingData->MapID);
}

}  // namespace game
