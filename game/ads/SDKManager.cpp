#include "game/ads/SDKManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "game/ads/MediationADHandler.h"
#include "game/core/EvtDispatcher.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/util/ToolManager.h"

namespace game {
namespace {

// Real seconds between the end of an advertisement and the caller's callback.
constexpr float kCallbackDelay = 0.2f;

}  // namespace

bool SDKManager::CopyText(const std::string& text) {
  engine::InputSystem* input = engine::Engine::HasCurrent()
                                   ? engine::Engine::Current().FindSubsystem<engine::InputSystem>()
                                   : nullptr;
  engine::Platform* platform = input ? input->platform() : nullptr;
  if (!platform) {
    engine::Log::Warning("no clipboard in this run; nothing was copied");
    return false;
  }
  return platform->SetClipboardText(text);
}

namespace {

// A value of an object-valued analytics parameter as text; nullopt for kinds no sink can use.
std::optional<std::string> AsText(const std::any& value) {
  // any_cast needs the exact stored type, so each supported kind is tried in turn. A string
  // literal arrives as const char*, 0.5 becomes "0.500000", and an unsigned value matches nothing
  // and gives nullopt.
  if (const auto* s = std::any_cast<std::string>(&value)) return *s;
  if (const auto* c = std::any_cast<const char*>(&value)) return *c ? std::string(*c) : std::string();
  if (const auto* i = std::any_cast<int>(&value)) return std::to_string(*i);
  if (const auto* l = std::any_cast<long>(&value)) return std::to_string(*l);
  if (const auto* ll = std::any_cast<long long>(&value)) return std::to_string(*ll);
  if (const auto* f = std::any_cast<float>(&value)) return std::to_string(*f);
  if (const auto* d = std::any_cast<double>(&value)) return std::to_string(*d);
  if (const auto* b = std::any_cast<bool>(&value)) return std::string(*b ? "true" : "false");
  return std::nullopt;
}

}  // namespace

void SDKManager::OpenWaitingPanel() {
  if (ShowWaitingPanel) ShowWaitingPanel();
}

void SDKManager::CloseWaitingPanel() {
  if (HideWaitingPanel) HideWaitingPanel();
}

void SDKManager::Awake() {
  Inst = this;
  IsReadey = false;
  // The handler is added to this same object, so it survives scene loads together with the
  // manager.
  engine::GameObject::DontDestroyOnLoad(&gameObject());
  ADInst = gameObject().AddComponent<MediationADHandler>();
}

void SDKManager::OnDestroy() {
  if (Inst == this) Inst = nullptr;
}

void SDKManager::Init() {
  if (BaseADHandler* ad = ADInst.Get()) ad->Init();
  IsReadey = true;
}

void SDKManager::InitAD() { Init(); }

bool SDKManager::IsRewardADReady() {
  BaseADHandler* ad = ADInst.Get();
  return ad && ad->IsRewardADReady();
}

bool SDKManager::IsInterstitialADReady() {
  BaseADHandler* ad = ADInst.Get();
  return ad && ad->IsInterstitialReady();
}

void SDKManager::ShowRewardAD(const std::string& evtName, Callback value) {
  if (!DataContral::IsDebug) OpenWaitingPanel();
  SendEvent("adclick", {{"placement", evtName}});

  BaseADHandler* ad = ADInst.Get();
  lastMiss_ = RewardMiss::None;
  if (!ad || !ad->IsRewardADReady()) {
    CloseWaitingPanel();
    lastMiss_ = RewardMiss::Unavailable;
    if (value) value(false);
    SendEvent("adfailure", {{"placement", evtName}, {"result", "NotReady"}});
    return;
  }

  engine::Time::SetTimeScale(0);
  const engine::Ref<SDKManager> self(this);
  ad->ShowVideo(evtName, [self, evtName, value](bool t) {
    CloseWaitingPanel();
    engine::Time::SetTimeScale(DataContral::TimeScale);
    // Real time: the delay runs whatever the time scale is.
    ToolManager::DoActionRealtime(kCallbackDelay, [self, evtName, value, t] {
      SDKManager* manager = self.Get();
      if (manager && !t) {
        const BaseADHandler* handler = manager->ADInst.Get();
        manager->lastMiss_ = handler && handler->ShowFailed ? RewardMiss::Unavailable : RewardMiss::Closed;
      }
      if (value) value(t);
      if (t) {
        if (manager) manager->SendEvent("adsuccess", {{"placement", evtName}});
        EvtDispatcher::Trigger(Events::OnFinishRewardVideo);
      } else if (manager) {
        BaseADHandler* handler = manager->ADInst.Get();
        manager->SendEvent("adfailure", {{"placement", evtName}, {"result", handler ? handler->FailureResult : ""}});
      }
    });
  });
}

void SDKManager::TryShowInterstitialAD() {
  const WorldModel* world = DataContral::CurrentWorld();
  // PlayNum 1 shows nothing, 2 is the first value that does; without a current world nothing is
  // shown.
  if (world && world->PlayNum() > 1) ShowInterstitialAD("");
}

void SDKManager::ShowInterstitialAD(const std::string& evtName) {
  BaseADHandler* ad = ADInst.Get();
  if (!ad) return;
  if (!interstitialCB_) {
    interstitialCB_ = [](bool) { ToolManager::DoActionRealtime(kCallbackDelay, [] {}); };
  }
  // Passed by value: the handler moves its own copy into InterstitialCB and empties that later, so
  // the member can serve the next interstitial.
  ad->ShowInterstitial(evtName, interstitialCB_);
}

void SDKManager::Share(const std::string& info, Callback cb) {
  if (DataContral::IsDebug) {
    if (cb) cb(true);
    return;
  }
  const SDKChannels* channels = Channels;
  const bool shared = channels && channels->ShareChannel ? channels->ShareChannel(info) : CopyText(info);
  if (cb) cb(shared);
}

void SDKManager::SendEvent(const std::string& name, const std::map<std::string, std::any>& params) {
  const SDKChannels* channels = Channels;
  if (!channels || !channels->AnalyticsSink) return;
  TextParams text;
  for (const auto& [key, value] : params)
    if (std::optional<std::string> v = AsText(value)) text.emplace(key, std::move(*v));
  channels->AnalyticsSink(name, text);
}

void SDKManager::SendEvent(const std::string& name, const TextParams& params) {
  const SDKChannels* channels = Channels;
  if (channels && channels->AnalyticsSink) channels->AnalyticsSink(name, params);
}

void SDKManager::SendEvent(const std::string& name, std::initializer_list<TextParams::value_type> params) {
  SendEvent(name, TextParams(params));
}

void SDKManager::TriggerTaptic(TapticType) {}

}  // namespace game
