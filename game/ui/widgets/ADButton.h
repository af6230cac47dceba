#pragma once
// The advertisement button: every screen that pays for watching a rewarded advertisement asks
// through one of these. It sits on a button object with two children, "Active" (the look while
// an advertisement is ready) and "UnActive" (the look while none is), and is pressable exactly
// while the ad service has an advertisement ready. It checks that before its first frame,
// whenever it is enabled, and on every Events::OnRewardADStateChange from its first frame until
// it is destroyed.
//
//   adButton->ShowRewardAD("freebacon", [](bool paid) { if (paid) ...; });
//
// Content ("type": "ADButton"): no fields; the Button goes on the same object.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ICloneable.h"
#include "game/core/EvtDispatcher.h"

namespace game {

class ADButton : public engine::Component, public engine::IPointerClickHandler, public engine::ICloneable {
 public:
  // The toast when no advertisement could be shown (none ready, or it failed to play).
  static constexpr const char* kUnavailableText = "广告暂时无法播放，请稍后再试";
  // The toast for a tap on the greyed button while no advertisement has loaded yet.
  static constexpr const char* kLoadingText = "广告加载中，请稍后再试";

  engine::Ref<engine::Button> Btn;
  engine::Ref<engine::GameObject> Active;
  engine::Ref<engine::GameObject> UnActive;

  // Requests a rewarded advertisement for the placement `evtName` (lower-cased here). The
  // button stays unpressable until the next state check, so a second tap cannot start a second
  // advertisement. `cb` receives the ad service's answer unchanged: true only when the player
  // watched to the end. Without an ad service in this run, cb(false) at once. When there was no
  // advertisement to show, a toast says so before cb(false).
  void ShowRewardAD(const std::string& evtName, std::function<void(bool)> cb);
  // Pressable and showing "Active" exactly while an advertisement is ready.
  void ChackBtnState();
  // A tap on the greyed button (no advertisement loaded, and none asked for by this button)
  // says so in a toast rather than doing nothing. Taps on the pressable button are the
  // Button's.
  void OnPointerClick(engine::PointerEventData& data) override;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<ADButton>(); }

 private:
  void OnRewardADStateChange(const EvtArgs& args);
  static void Toast(const char* text);

  bool listening_ = false;
  // A request of this button is on its way: the button is greyed for that, not for want of ads.
  bool requesting_ = false;
};

}  // namespace game
