#include "game/ads/BaseADHandler.h"

#include "engine/ads/NetworkReachability.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/SDKManager.h"
#include "game/core/EvtDispatcher.h"
#include "game/persistence/DataContral.h"

namespace game {

void BaseADHandler::Awake() {
  inst = this;
  ClickRewardAD = false;
  ClickInterstitialAD = false;
}

void BaseADHandler::OnDestroy() {
  // A newer handler may already have taken over inst; clearing it unconditionally would unregister
  // that one.
  if (inst == this) inst = nullptr;
}

void BaseADHandler::Init() {
  InitializeAds();
  LoadAD();
}

void BaseADHandler::InitializeAds() {}

void BaseADHandler::LoadAD() {
  engine::Log::Debug("MAX AD Ready!!!");
  isInit = true;
}

void BaseADHandler::ShowDebug() {}

void BaseADHandler::ShowVideo(const std::string& evtName, std::function<void(bool)> cb) {
  ClickRewardAD = false;
  ShowFailed = false;
  VideoCB = std::move(cb);
  RewardEvtName = evtName;
  engine::Time::SetTimeScale(0);
}

bool BaseADHandler::IsRewardADReady() { return true; }

void BaseADHandler::ShowInterstitial(const std::string& evtName, std::function<void(bool)> cb) {
  ClickInterstitialAD = false;
  InterstitialEvtName = evtName;
  InterstitialCB = std::move(cb);
}

bool BaseADHandler::IsInterstitialReady() { return true; }

void BaseADHandler::LoadBanner() { ShowBanner(); }

void BaseADHandler::ShowBanner() {}

void BaseADHandler::HideBanner() {}

bool BaseADHandler::ConnectionState() {
  const engine::NetworkReachability reachability = engine::CurrentNetworkReachability();
  engine::Log::Debug(std::string("NetworkReachability: ") + engine::ToString(reachability));
  return reachability != engine::NetworkReachability::NotReachable;
}

void BaseADHandler::ShowADCB(bool isReward) {
  SDKManager::CloseWaitingPanel();
  // Restored before the callback runs, so a new request made there can freeze the game again
  // without this undoing it.
  engine::Time::SetTimeScale(DataContral::TimeScale);
  EvtDispatcher::Trigger(Events::OnRewardADStateChange);
  // Taken out before the call: the callback may start the next request, which sets a new one.
  std::function<void(bool)> cb = std::move(VideoCB);
  VideoCB = nullptr;
  if (cb) cb(isReward);
}

void BaseADHandler::ShowInterstitialADCB(bool isReward) {
  // Normal speed, not DataContral::TimeScale: an interstitial ends whatever speed a level had set.
  engine::Time::SetTimeScale(1);
  std::function<void(bool)> cb = std::move(InterstitialCB);
  InterstitialCB = nullptr;
  if (cb) cb(isReward);
}

}  // namespace game
