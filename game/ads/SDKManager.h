#pragma once
// The facade through which the game reaches advertisements, sharing, analytics and haptics.
// One instance lives on a persistent object of the boot scene; it adds the ad handler
// (MediationADHandler) to its own object when it is created.
//
// A rewarded advertisement: ShowRewardAD(placement, cb) opens the waiting panel, freezes the
// game (time scale 0) while the advertisement plays and, when it ends, closes the panel,
// restores DataContral::TimeScale and calls cb(true) 0.2 s of real time later if the player
// watched to the end, cb(false) otherwise. With no advertisement ready, cb(false) runs at once,
// before ShowRewardAD returns. Screens go through ADButton, not here directly.
//
// Analytics and haptics accept their arguments and do nothing; no analytics leave the device.

#include <any>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/SDKChannels.h"
#include "game/ads/TapticType.h"
#include "game/core/GameContext.h"

namespace game {

class BaseADHandler;

class SDKManager : public engine::Component {
 public:
  using Callback = std::function<void(bool)>;
  using TextParams = SDKChannels::TextParams;

  // The single instance, set when it is created.
  static inline ContextPtr<SDKManager> Inst;

  // The waiting panel (ADPanel) that covers the screen while an advertisement plays. The panel
  // stack connects these to UIRoot::Add<ADPanel>() and UIRoot::Close<ADPanel>(true); unset, no
  // panel is shown. Closing must be harmless when the panel is not open.
  static inline ContextHook<struct ShowWaitingPanelHook, std::function<void()>> ShowWaitingPanel;
  static inline ContextHook<struct HideWaitingPanelHook, std::function<void()>> HideWaitingPanel;
  static void OpenWaitingPanel();
  static void CloseWaitingPanel();

  // Where shared text and analytics events go, handed in by whoever runs the game (see
  // SDKChannels.h). None: the clipboard, and no analytics.
  static inline ContextPtr<SDKChannels> Channels;

  // How the last rewarded request ended without a reward: the player closed it early, or there
  // was no advertisement to show (none ready, or it could not be played).
  enum class RewardMiss { None, Closed, Unavailable };
  RewardMiss LastRewardMiss() const { return lastMiss_; }

  // False at creation; true once Init has been called (it does not wait for the network).
  bool IsReadey = false;
  // The ad handler, on the same object.
  engine::Ref<BaseADHandler> ADInst;

  void Awake() override;
  void OnDestroy() override;

  // Initialises the ad handler, then sets IsReadey. The boot calls it once, after consent.
  void Init();
  void InitAD();

  bool IsRewardADReady();
  bool IsInterstitialADReady();

  // `evtName` names the feature that pays (lower case, e.g. "freebacon"); `value` may be empty.
  void ShowRewardAD(const std::string& evtName, Callback value);
  // An interstitial, once the player has played more than one level.
  void TryShowInterstitialAD();
  void ShowInterstitialAD(const std::string& evtName);

  // Puts `text` on the system clipboard; false when this run has none or it refused.
  static bool CopyText(const std::string& text);

  // With DataContral::IsDebug, cb(true) at once. Otherwise the text goes to the share channel
  // and cb tells whether it got there.
  void Share(const std::string& info, Callback cb);

  // Analytics.
  void SendEvent(const std::string& name, const std::map<std::string, std::any>& params);
  void SendEvent(const std::string& name, const TextParams& params);
  // Braced lists of text pairs ({{"placement", name}}) pick this one.
  void SendEvent(const std::string& name, std::initializer_list<TextParams::value_type> params = {});

  void TriggerTaptic(TapticType type);

 private:
  // Shared by every interstitial: nothing follows one, after a short real-time pause.
  Callback interstitialCB_;
  RewardMiss lastMiss_ = RewardMiss::None;
};

}  // namespace game
