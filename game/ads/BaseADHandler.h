#pragma once
// The base of the ad handlers: what SDKManager asks of whichever ad network the game runs on.
// The base implementation shows nothing and answers "ready"; a concrete handler
// (MediationADHandler) overrides the operations its network supports.
//
// The virtual operations are declared in their slot order; keep it when adding to them.

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace game {

class BaseADHandler : public engine::Component {
 public:
  // The handler, set when it is created, cleared when it is destroyed.
  static inline BaseADHandler* inst = nullptr;
  static BaseADHandler* Inst() { return inst; }

  // The pending rewarded-ad callback; cleared after it is called once.
  std::function<void(bool)> VideoCB;
  // The pending interstitial callback; cleared after it is called once.
  std::function<void(bool)> InterstitialCB;
  // Placement name of the last rewarded request (recorded only).
  std::string RewardEvtName;
  // Placement name of the last interstitial request (recorded only).
  std::string InterstitialEvtName;
  // Cleared at creation and at each request; no network reports clicks to the game.
  bool ClickRewardAD = false;
  bool ClickInterstitialAD = false;
  // Failure text reported with a rewarded ad that did not pay; empty unless a network sets it.
  std::string FailureResult;
  // The last rewarded show could not play at all (as opposed to being closed early).
  bool ShowFailed = false;

  // 1. Creation hook: registers the handler.
  void Awake() override;
  void OnDestroy() override;

  // 2. InitializeAds, then LoadAD.
  virtual void Init();
  // 3.
  virtual void InitializeAds();
  // 4. Logs "MAX AD Ready!!!" and marks the handler initialised.
  virtual void LoadAD();
  // 5.
  virtual void ShowDebug();
  // 6. Records the request and freezes the game (time scale 0).
  virtual void ShowVideo(const std::string& evtName, std::function<void(bool)> cb);
  // 7.
  virtual bool IsRewardADReady();
  // 8. Records the request.
  virtual void ShowInterstitial(const std::string& evtName, std::function<void(bool)> cb);
  // 9.
  virtual bool IsInterstitialReady();
  // 10. ShowBanner.
  virtual void LoadBanner();
  // 11.
  virtual void ShowBanner();
  // 12.
  virtual void HideBanner();

  bool IsInit() const { return isInit; }
  // Logs the network reachability; true when any network is reachable.
  bool ConnectionState();

  // The end of a rewarded ad: closes the waiting panel, restores the game's time scale,
  // announces Events::OnRewardADStateChange and calls VideoCB(isReward) once.
  void ShowADCB(bool isReward);
  // The end of an interstitial: time scale 1 and InterstitialCB(isReward) once.
  void ShowInterstitialADCB(bool isReward);

 protected:
  bool isInit = false;
};

}  // namespace game
