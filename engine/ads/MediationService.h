#pragma once
// The local simulated ad mediation service: what a phone's ad SDK offers a game, played out on
// this machine. It initialises with an application id and key, loads advertisements for the
// placements registered for automatic loading (each attempt takes `loadDelaySeconds` and finds
// an advertisement with probability `fillRate`, retrying after a failure), answers whether a
// placement is ready, and shows rewarded videos and interstitials as a full-screen card with a
// real-time countdown and a close control (AdCard). Banners load and show as a strip at the top
// or bottom of the screen.
//
// Time is real time: the service advances by the frame's unscaled delta in its PollInput hook,
// so a video counts down while the game's time scale is 0, and waits while the window is out of
// focus. While a card is on screen it takes the frame's pointer and key input for itself (it is
// modal, like the SDK's own activity on a phone); Escape works as the close control.
//
// Drawing: the card and banners are drawn by DrawOverlay, after everything else of the frame.
// The Render hook calls it when a renderer is set; a render system that owns the frame may call
// it itself right before presenting. Headless runs set no renderer: nothing is drawn, timing and
// input work the same, and the layout uses SetCanvasSize.
//
// Notifications go to listener structs (MediationListeners.h), always on the main thread.
// Tests drive the service deterministically through Configure (seed, fill, scripted outcomes),
// Advance, Click and PressClose. Replays watch every ending (SetEndingObserver) and dictate
// them when played back (SetEndingsDictated, ForceEnding), so that each advertisement ends on
// the frame it ended when recorded.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdCard.h"
#include "engine/ads/MediationListeners.h"
#include "engine/ads/MediationSettings.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

class Engine;
class Renderer;

enum class MediationInitState { NotStarted, Pending, Succeeded, Failed };

// How a full-screen advertisement left the screen.
enum class AdEnding {
  Watched,  // after its end: a rewarded video paid
  Closed,   // before its end: no reward
  Failed,   // it could not be played: nothing was shown
};

const char* ToString(AdEnding ending);

class MediationService final : public FrameHooks {
 public:
  using ListenerId = int;

  explicit MediationService(Engine& engine);
  ~MediationService() override;
  MediationService(const MediationService&) = delete;
  MediationService& operator=(const MediationService&) = delete;

  // The current engine's service, created on first use.
  static MediationService& Get();

  // --- Settings and output -------------------------------------------------------------------
  // Takes effect for the next decisions; restarts the outcome script; a non-zero seed reseeds.
  void Configure(const MediationSettings& settings);
  // What the next advertisement shown does, after those already queued (scripted runs).
  void QueueOutcome(AdOutcome outcome) { script_.push_back(outcome); }
  const MediationSettings& settings() const { return settings_; }
  // The renderer the overlay is drawn with; null draws nothing. Must outlive its use here.
  void SetRenderer(Renderer* renderer);
  // Canvas pixels used for layout and hit tests until a renderer reports its own size.
  void SetCanvasSize(Vec2 size);
  Vec2 canvasSize() const { return canvas_; }
  // Writes what the service does (loads, shows, notifications) to the log at Debug level.
  void SetDebugLogging(bool enabled) { debugLogging_ = enabled; }

  // --- Initialisation ------------------------------------------------------------------------
  // Starts the service for an application. The listener learns the result after
  // `initDelaySeconds`: success, or failure with a message (an empty id or key, or the
  // settings' init=fail). Calls after the first get the first call's result. The key is checked
  // for presence and never kept or written anywhere.
  void Initialize(std::string_view appId, std::string_view appKey, std::shared_ptr<MediationInitListener> listener);
  MediationInitState initState() const { return initState_; }

  // --- Rewarded videos and interstitials -----------------------------------------------------
  ListenerId AddRewardedListener(RewardedCallbacks callbacks);
  void RemoveRewardedListener(ListenerId id);
  ListenerId AddInterstitialListener(InterstitialCallbacks callbacks);
  void RemoveInterstitialListener(ListenerId id);

  // The service keeps one advertisement loaded for each of these placements, loading the next
  // one after each show. Registered before initialisation, they start loading when it
  // succeeds. Empty ids are refused with a warning.
  void AddAutoLoadRewardedPlacements(const std::vector<std::string>& placements);
  void AddAutoLoadInterstitialPlacements(const std::vector<std::string>& placements);
  // True only when a show would start at once.
  bool IsRewardedReady(std::string_view placement) const;
  bool IsInterstitialReady(std::string_view placement) const;
  // Puts the placement's advertisement on screen; false (and a warning) when it is not ready or
  // another full-screen advertisement is showing.
  bool ShowRewarded(std::string_view placement);
  bool ShowInterstitial(std::string_view placement);

  // --- Banners -------------------------------------------------------------------------------
  ListenerId AddBannerListener(BannerCallbacks callbacks);
  void RemoveBannerListener(ListenerId id);
  // Loads (or reloads) the banner; it retries after a failure like the other formats.
  void LoadBanner(std::string_view placement, const BannerOptions& options);
  // Shows it once loaded (at once when it is).
  void ShowBanner(std::string_view placement, BannerPosition position);
  void HideBanner(std::string_view placement);
  // Hides and forgets it.
  void RemoveBanner(std::string_view placement);
  bool IsBannerLoaded(std::string_view placement) const;
  // Where the banner is on screen now; null when it is hidden, not loaded or unknown.
  std::optional<Rect> BannerRect(std::string_view placement) const;

  // --- The card on screen --------------------------------------------------------------------
  bool IsShowing() const { return card_ != nullptr; }
  const AdCard* card() const { return card_.get(); }
  // The player's tap at a canvas point: the card's controls, or a banner.
  void Click(Vec2 canvasPoint);
  // The card's close control as the player uses it (also Escape); see AdCard::PressClose.
  void PressClose();

  // --- Endings ------------------------------------------------------------------------------
  // One full-screen advertisement going away.
  struct EndReport {
    AdFormat format = AdFormat::Rewarded;
    std::string placement;
    AdEnding ending = AdEnding::Watched;
    AdOutcome outcome = AdOutcome::Player;  // what it was shown to do
  };
  // Told of every full-screen advertisement as it goes away, before the listeners hear of it.
  // Null stops telling.
  using EndingObserver = std::function<void(const EndReport& report)>;
  void SetEndingObserver(EndingObserver observer) { endingObserver_ = std::move(observer); }
  // While set, a card on screen goes away only through ForceEnding or the presses of its
  // controls: neither its countdown nor its outcome ends it (replays dictate every ending).
  void SetEndingsDictated(bool dictated) { endingsDictated_ = dictated; }
  // Ends the card on screen at the next update, at the point where its countdown would end it:
  // as watched to the end (Watched; a rewarded video pays) or closed early (Closed), whatever its
  // countdown and outcome say. When no card is on screen at that update nothing happens, and
  // the request is gone. Failed is refused: a show fails only through its outcome (queue
  // AdOutcome::Fail before it).
  void ForceEnding(AdEnding ending);

  // Moves everything on by real seconds: initialisation, loads, retries, the video.
  void Advance(double realSeconds);
  void DrawOverlay(Renderer& renderer);

  void PollInput() override;
  void Render() override;

 private:
  enum class LoadState { Queued, Loading, Retrying, Ready, Showing };
  struct Placement {
    std::string id;
    AdFormat format = AdFormat::Rewarded;
    LoadState state = LoadState::Queued;
    double timer = 0;  // seconds left while Loading or Retrying
  };
  struct Banner {
    std::string id;
    BannerOptions options;
    LoadState state = LoadState::Loading;
    double timer = 0;
    bool shown = false;
    BannerPosition position = BannerPosition::Bottom;
    int creative = 0;
  };
  template <class Callbacks>
  struct Listener {
    ListenerId id = 0;
    Callbacks callbacks;
  };
  using Event = std::function<void()>;

  void AddAutoLoad(AdFormat format, const std::vector<std::string>& placements);
  Placement* Find(AdFormat format, std::string_view id);
  const Placement* Find(AdFormat format, std::string_view id) const;
  Banner* FindBanner(std::string_view id);
  const Banner* FindBanner(std::string_view id) const;
  bool Show(AdFormat format, std::string_view placement);
  void StartLoading(Placement& placement);
  // One load decision: the fill rate against the service's own random source.
  bool Fills();
  void StepPlacements(double seconds, std::vector<Event>& events);
  void StepBanners(double seconds, std::vector<Event>& events);
  void FinishInit(std::vector<Event>& events);
  void Apply(AdCardResult result, std::vector<Event>& events);
  void Deliver(std::vector<Event>& events);
  void HandleCardInput();
  void DebugLog(const std::string& text) const;
  Rect BannerArea(const Banner& banner) const;

  // Notifications for one placement to every listener of a kind. Each listener is looked up
  // again right before its call, so one removed by an earlier callback is skipped.
  template <class Callbacks, class Member, class... Args>
  Event Notify(std::vector<Listener<Callbacks>>& listeners, Member member, Args... args);

  Engine& engine_;
  MediationSettings settings_;
  std::vector<AdOutcome> script_;
  Random random_;
  Renderer* renderer_ = nullptr;
  Vec2 canvas_{450, 975};
  bool debugLogging_ = false;

  MediationInitState initState_ = MediationInitState::NotStarted;
  std::string initFailure_;
  double initTimer_ = 0;
  std::vector<std::shared_ptr<MediationInitListener>> initListeners_;

  ListenerId nextListener_ = 1;
  std::vector<Listener<RewardedCallbacks>> rewardedListeners_;
  std::vector<Listener<InterstitialCallbacks>> interstitialListeners_;
  std::vector<Listener<BannerCallbacks>> bannerListeners_;

  std::vector<Placement> placements_;
  std::vector<Banner> banners_;
  std::unique_ptr<AdCard> card_;
  // Shows that could not play (scripted "fail"), reported closed on the next update.
  std::vector<std::pair<AdFormat, std::string>> failedShows_;
  // Interstitials that went on screen, reported shown on the next update.
  std::vector<std::string> shownInterstitials_;
  AdCardControl pressed_ = AdCardControl::None;  // the control a pointer went down on
  int pressedPointer_ = -1;
  double lastRealtime_ = 0;  // the engine's real time at the previous PollInput, seconds
  EndingObserver endingObserver_;
  bool endingsDictated_ = false;
  std::optional<AdEnding> forcedEnding_;  // applied by the next Advance
};

}  // namespace engine
