#include "game/ui/widgets/ADButton.h"

#include "engine/core/Log.h"
#include "game/ads/SDKManager.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/tips/TipPanel.h"
#include "game/util/CommonExtension.h"

namespace game {
namespace {

// Placement names are ASCII; bytes of other characters pass through untouched.
std::string ToLowerAscii(std::string text) {
  // The explicit A to Z range keeps the result independent of the locale: "FreeBacon" becomes
  // "freebacon".
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

void ADButton::Awake() {
  Btn = gameObject().GetComponent<engine::Button>();
  if (!Btn) engine::Log::Error("ADButton on '" + gameObject().name() + "': no Button on the same object");
  Active = gameObject().Find("Active");
  UnActive = gameObject().Find("UnActive");
}

void ADButton::OnEnable() { ChackBtnState(); }

void ADButton::Start() {
  ChackBtnState();
  EvtDispatcher::AddListener(Events::OnRewardADStateChange, this, &ADButton::OnRewardADStateChange);
  // Set only here, so a button destroyed before its Start has no listener to remove.
  listening_ = true;
}

void ADButton::OnDestroy() {
  if (listening_) EvtDispatcher::RemoveListener(Events::OnRewardADStateChange, this, &ADButton::OnRewardADStateChange);
  listening_ = false;
}

void ADButton::OnRewardADStateChange(const EvtArgs&) { ChackBtnState(); }

void ADButton::OnPointerClick(engine::PointerEventData&) {
  const engine::Button* button = Btn.Get();
  if (!button || button->IsInteractable() || requesting_) return;
  Toast(kLoadingText);
}

void ADButton::Toast(const char* text) {
  engine::Log::Info(std::string("ADButton: ") + text);
  if (UIRoot::Inst)
    if (TipPanel* tip = UIRoot::Inst->Add<TipPanel>()) tip->Show(text, nullptr);
}

void ADButton::ChackBtnState() {
  // A missing service counts as not ready, which leaves the button off with UnActive shown.
  const bool ready = SDKManager::Inst && SDKManager::Inst->IsRewardADReady();
  if (engine::Button* button = Btn.Get()) button->SetInteractable(ready);
  CommonExtension::SetActiveBetter(Active.Get(), ready);
  CommonExtension::SetActiveBetter(UnActive.Get(), !ready);
}

void ADButton::ShowRewardAD(const std::string& evtName, std::function<void(bool)> cb) {
  const std::string placement = ToLowerAscii(evtName);
  if (engine::Button* button = Btn.Get()) button->SetInteractable(false);
  SDKManager* manager = SDKManager::Inst;
  if (!manager) {
    engine::Log::Warning("ADButton: no ad service in this run; \"" + placement + "\" is not rewarded");
    if (cb) cb(false);
    return;
  }
  requesting_ = true;
  const engine::Ref<ADButton> self = this;
  manager->ShowRewardAD(placement, [self, cb = std::move(cb)](bool result) {
    if (ADButton* button = self.Get()) button->requesting_ = false;
    // Closed early is the player's choice; no advertisement at all is said, not left silent.
    if (!result && SDKManager::Inst && SDKManager::Inst->LastRewardMiss() == SDKManager::RewardMiss::Unavailable)
      Toast(kUnavailableText);
    if (cb) cb(result);
  });
}

}  // namespace game
