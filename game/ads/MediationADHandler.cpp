#include "game/ads/MediationADHandler.h"

#include "engine/ads/MediationService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/core/EvtDispatcher.h"
#include "game/persistence/Const.h"

namespace game {
namespace {

std::string Text(std::string_view id) { return std::string(id); }

}  // namespace

// InitCB can be empty here: OnDestroy clears it while the service may still hold the listener.
void MediationADHandler::InitListener::OnInitSuccess() {
  if (InitCB) InitCB(true);
}

void MediationADHandler::InitListener::OnInitFail(std::string_view) {
  // The service has logged the reason.
  if (InitCB) InitCB(false);
}

// Looked up again on each call, so no pointer to the service is kept past the engine's life;
// callers have to test for null.
engine::MediationService* MediationADHandler::Service() {
  if (!engine::Engine::HasCurrent()) return nullptr;
  return &engine::Engine::Current().Subsystem<engine::MediationService>();
}

void MediationADHandler::OnDestroy() {
  // The service outlives the scene: leave no callback pointing at this handler.
  if (initListener_) initListener_->InitCB = nullptr;
  if (engine::Engine::HasCurrent()) {
    // FindSubsystem can return null, unlike Service(), which takes a reference; a service that is
    // already gone needs no unsubscribing.
    if (auto* service = engine::Engine::Current().FindSubsystem<engine::MediationService>()) {
      if (rewardedListener_) service->RemoveRewardedListener(rewardedListener_);
      if (interstitialListener_) service->RemoveInterstitialListener(interstitialListener_);
      if (bannerListener_) service->RemoveBannerListener(bannerListener_);
    }
  }
  rewardedListener_ = interstitialListener_ = bannerListener_ = 0;
  BaseADHandler::OnDestroy();
}

// Does not call the base Init: InitializeAds and LoadAD have to wait for the service's answer,
// which arrives in OnInitResult.
void MediationADHandler::Init() {
  engine::MediationService* service = Service();
  if (!service) return;
  service->SetDebugLogging(true);
  // Kept as a member as well as handed to the service, so that OnDestroy can still reach InitCB
  // and empty it.
  initListener_ = std::make_shared<InitListener>();
  const engine::Ref<MediationADHandler> self(this);
  initListener_->InitCB = [self](bool success) {
    if (MediationADHandler* handler = self.Get()) handler->OnInitResult(success);
  };
  // The key goes to the service only; it is never written to the log.
  service->Initialize(Const::AppId, Const::AppKey, initListener_);
}

void MediationADHandler::OnInitResult(bool success) {
  if (!success) {
    engine::Log::Debug("ATSDKInit-fail");
    return;
  }
  InitializeAds();
  LoadAD();
}

void MediationADHandler::LoadAD() {
  BaseADHandler::LoadAD();
  addAutoLoadRewardAdPlacementID();
}

void MediationADHandler::addAutoLoadRewardAdPlacementID() {
  engine::MediationService* service = Service();
  if (!service) return;
  if (!rewardedListener_) {
    const engine::Ref<MediationADHandler> self(this);
    engine::RewardedCallbacks callbacks;
    callbacks.loaded = [self](const std::string& p) {
      if (auto* h = self.Get()) h->OnRewardedAdLoadedEvent(p);
    };
    callbacks.loadFailed = [self](const std::string& p, const std::string& message) {
      if (auto* h = self.Get()) h->OnRewardedAdLoadFailedEvent(p, message);
    };
    callbacks.clicked = [self](const std::string& p) {
      if (auto* h = self.Get()) h->OnRewardedAdClickedEvent(p);
    };
    callbacks.rewardEarned = [self](const std::string& p) {
      if (auto* h = self.Get()) h->OnRewardedAdReceivedRewardEvent(p);
    };
    callbacks.displayFailed = [self](const std::string& p) {
      engine::Log::Debug("RewardedAd could not be played: " + p);
      if (auto* h = self.Get()) h->ShowFailed = true;
    };
    callbacks.closed = [self](const std::string& p) {
      if (auto* h = self.Get()) h->OnRewardedAdHiddenEvent(p);
    };
    rewardedListener_ = service->AddRewardedListener(std::move(callbacks));
  }
  service->AddAutoLoadRewardedPlacements({Text(Const::RewardedVideoID)});
}

void MediationADHandler::addAutoLoadInterstitialAdPlacementID() {
  engine::MediationService* service = Service();
  if (!service) return;
  if (!interstitialListener_) {
    const engine::Ref<MediationADHandler> self(this);
    engine::InterstitialCallbacks callbacks;
    callbacks.shown = [self](const std::string& p) {
      if (auto* h = self.Get()) h->OnInterstitialDisplayedEvent(p);
    };
    callbacks.clicked = [self](const std::string& p) {
      if (auto* h = self.Get()) h->OnInterstitialClickedEvent(p);
    };
    callbacks.closed = [self](const std::string& p) {
      if (auto* h = self.Get()) h->OnInterstitialHiddenEvent(p);
    };
    interstitialListener_ = service->AddInterstitialListener(std::move(callbacks));
  }
  service->AddAutoLoadInterstitialPlacements({Text(Const::InterstitialID)});
}

void MediationADHandler::ShowVideo(const std::string& evtName, std::function<void(bool)> cb) {
  BaseADHandler::ShowVideo(evtName, std::move(cb));
  engine::MediationService* service = Service();
  const std::string id = Text(Const::RewardedVideoID);
  // A show that does not start would leave the game frozen behind the waiting panel: end the
  // request at once instead.
  if (!service || !service->IsRewardedReady(id) || !service->ShowRewarded(id)) {
    ShowFailed = true;
    ShowADCB(false);
  }
}

bool MediationADHandler::IsRewardADReady() {
  engine::MediationService* service = Service();
  return service && service->IsRewardedReady(Const::RewardedVideoID);
}

// Does what the base version does and then asks the service to show. Unlike ShowVideo, it leaves
// the time scale alone.
void MediationADHandler::ShowInterstitial(const std::string& evtName, std::function<void(bool)> cb) {
  ClickInterstitialAD = false;
  InterstitialEvtName = evtName;
  InterstitialCB = std::move(cb);
  if (engine::MediationService* service = Service()) service->ShowInterstitial(Const::InterstitialID);
}

bool MediationADHandler::IsInterstitialReady() {
  engine::MediationService* service = Service();
  return service && service->IsInterstitialReady(Const::InterstitialID);
}

// Only loads; the base version shows the banner straight away, but here ShowBanner has to be
// called separately.
void MediationADHandler::LoadBanner() {
  engine::MediationService* service = Service();
  if (!service) return;
  if (!bannerListener_) {
    const engine::Ref<MediationADHandler> self(this);
    engine::BannerCallbacks callbacks;
    callbacks.loaded = [self](const std::string& p) {
      if (auto* h = self.Get()) h->OnBannerAdLoadedEvent(p);
    };
    bannerListener_ = service->AddBannerListener(std::move(callbacks));
  }
  // The banner is a strip as wide as the canvas: 1920 by 1080 gives size 1920 by 100, adaptive
  // width 1920 and Landscape, while 1080 by 1920 gives Portrait. Equal sides also count as
  // Portrait, and the cast drops any fraction of the width.
  const engine::Vec2 screen = service->canvasSize();
  engine::BannerOptions options;
  options.size = {screen.x, 100};
  options.adaptiveWidth = static_cast<int>(screen.x);
  options.orientation = screen.x > screen.y ? engine::ScreenOrientation::Landscape : engine::ScreenOrientation::Portrait;
  service->LoadBanner(Const::BannerID, options);
}

void MediationADHandler::ShowBanner() {
  if (engine::MediationService* service = Service()) service->ShowBanner(Const::BannerID, engine::BannerPosition::Bottom);
}

void MediationADHandler::HideBanner() {
  if (engine::MediationService* service = Service()) service->HideBanner(Const::BannerID);
}

void MediationADHandler::RemoveBannerAd() {
  if (engine::MediationService* service = Service()) {
    service->HideBanner(Const::BannerID);
    service->RemoveBanner(Const::BannerID);
  }
}

void MediationADHandler::OnRewardedAdLoadedEvent(const std::string& placement) {
  engine::Log::Debug("RewardedAd loaded: " + placement);
  // Success and failure raise the same event without details, so a receiver has to ask
  // IsRewardADReady which it was.
  EvtDispatcher::Trigger(Events::OnRewardADStateChange);
}

void MediationADHandler::OnRewardedAdLoadFailedEvent(const std::string& placement, const std::string& message) {
  engine::Log::Debug("RewardedAd load failed: " + placement + " " + message);
  EvtDispatcher::Trigger(Events::OnRewardADStateChange);
}

void MediationADHandler::OnRewardedAdClickedEvent(const std::string& placement) {
  engine::Log::Debug("RewardedAd clicked: " + placement);
}

void MediationADHandler::OnRewardedAdReceivedRewardEvent(const std::string& placement) {
  engine::Log::Debug("RewardedAd reward earned: " + placement);
  ShowADCB(true);
}

void MediationADHandler::OnRewardedAdHiddenEvent(const std::string& placement) {
  engine::Log::Debug("RewardedAd closed: " + placement);
  // If the reward came first and no new request was made since, VideoCB is already empty: this
  // call repeats the panel close, the time scale and the event, but calls nobody back.
  ShowADCB(false);
}

void MediationADHandler::OnInterstitialDisplayedEvent(const std::string&) {}

void MediationADHandler::OnInterstitialClickedEvent(const std::string&) {}

void MediationADHandler::OnInterstitialHiddenEvent(const std::string&) { ShowInterstitialADCB(true); }

void MediationADHandler::OnBannerAdLoadedEvent(const std::string&) {}

}  // namespace game
