#include "game/GameState.h"

#include "game/ads/SDKManager.h"
#include "game/core/EvtDispatcher.h"
#include "game/core/GameContext.h"
#include "game/core/GameSupport.h"
#include "game/core/SceneControl.h"
#include "game/level/pools/TipHost.h"
#include "game/model/SkinModel.h"
#include "game/persistence/DataContral.h"
#include "game/ui/badges/RedPointTree.h"
#include "game/ui/core/UIRoot.h"

namespace game {

void ResetGameState() {
  DataContral::Reset();
  DataContral::SetSaveFolder("");
  SceneControl::SceneStartCB = nullptr;
  GameSupport::ResetListeners();
  EvtDispatcher::RemoveAllListener();
  RedPointTree::ResetInst();
  TipHost::Uninstall();
  UIRoot::CanShowPanel = true;
  SDKManager::ShowWaitingPanel = nullptr;
  SDKManager::HideWaitingPanel = nullptr;
  SDKManager::ShareChannel = nullptr;
  SDKManager::AnalyticsSink = nullptr;
  SkinModel::ShowFreeSkinPanel = nullptr;
  GameContext::ClearStandalone();
}

}  // namespace game
