#include "game/GameState.h"

#include "game/ads/SDKManager.h"
#include "game/core/EvtDispatcher.h"
#include "game/core/GameContext.h"
#include "game/persistence/DataContral.h"

namespace game {

void ResetGameState() {
  DataContral::Reset();
  DataContral::SetSaveFolder("");
  EvtDispatcher::RemoveAllListener();
  SDKManager::Channels = nullptr;
  GameContext::ClearStandalone();
}

}  // namespace game
