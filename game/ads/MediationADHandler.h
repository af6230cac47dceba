#pragma once
// The ad handler over the mediation service (engine::MediationService): initialises it with the
// application's identifiers, registers the rewarded placement for automatic loading, shows the
// loaded video when asked and turns the service's notifications into the facade's callbacks.
//
// Rewarded notifications: loaded and load failed announce Events::OnRewardADStateChange; reward
// earned ends the request with true, closed with false. The first of the two decides, because
// ShowADCB clears the pending callback: the usual order (reward, then closed) pays once.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ads/MediationListeners.h"
#include "game/ads/BaseADHandler.h"

namespace engine {
class MediationService;
}

namespace game {

class MediationADHandler : public BaseADHandler {
 public:
  // Receives the service's initialisation result and hands it to InitCB (true = success).
  class InitListener : public engine::MediationInitListener {
   public:
    std::function<void(bool)> InitCB;

    void OnInitSuccess() override;
    void OnInitFail(std::string_view message) override;
  };

  void OnDestroy() override;

  void Init() override;
  void LoadAD() override;
  void ShowVideo(const std::string& evtName, std::function<void(bool)> cb) override;
  bool IsRewardADReady() override;
  void ShowInterstitial(const std::string& evtName, std::function<void(bool)> cb) override;
  bool IsInterstitialReady() override;
  void LoadBanner() override;
  void ShowBanner() override;
  void HideBanner() override;

  // Subscribes the rewarded notifications and registers Const::RewardedVideoID for loading.
  void addAutoLoadRewardAdPlacementID();
  // Subscribes the interstitial notifications and registers Const::InterstitialID. Not part of
  // start-up.
  void addAutoLoadInterstitialAdPlacementID();
  // Hides the banner and frees it.
  void RemoveBannerAd();

  // Notifications of the service.
  void OnRewardedAdLoadedEvent(const std::string& placement);
  void OnRewardedAdLoadFailedEvent(const std::string& placement, const std::string& message);
  void OnRewardedAdClickedEvent(const std::string& placement);
  void OnRewardedAdReceivedRewardEvent(const std::string& placement);
  void OnRewardedAdHiddenEvent(const std::string& placement);
  void OnInterstitialDisplayedEvent(const std::string& placement);
  void OnInterstitialClickedEvent(const std::string& placement);
  void OnInterstitialHiddenEvent(const std::string& placement);
  void OnBannerAdLoadedEvent(const std::string& placement);

 private:
  void OnInitResult(bool success);
  // The current engine's service; null while the engine is being torn down.
  static engine::MediationService* Service();

  std::shared_ptr<InitListener> initListener_;
  int rewardedListener_ = 0;      // service listener ids; 0 = not subscribed
  int interstitialListener_ = 0;
  int bannerListener_ = 0;
};

}  // namespace game
