#include "engine/ads/MediationService.h"

#include <algorithm>

#include "engine/ads/AdCreative.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Timers count down in real seconds; this much is "no time left" despite rounding.
constexpr double kEpsilon = 1e-6;

const char* FormatName(AdFormat format) { return format == AdFormat::Rewarded ? "rewarded" : "interstitial"; }

}  // namespace

const char* ToString(AdEnding ending) {
  switch (ending) {
    case AdEnding::Watched: return "watched";
    case AdEnding::Closed: return "closed";
    case AdEnding::Failed: return "failed";
  }
  return "?";
}

MediationService::MediationService(Engine& engine) : engine_(engine) {
  // The input system goes first in the frame so that the card reads this frame's input.
  engine_.Subsystem<InputSystem>();
  // A generator of its own, so that after this single draw the number of ads loaded does not shift
  // the engine's random sequence.
  random_.Seed(engine_.random().NextU64());
  // Without this the first PollInput would count all the time since start-up as one step.
  lastRealtime_ = engine_.time().realtimeSinceStartup;
}

MediationService::~MediationService() = default;

MediationService& MediationService::Get() { return Engine::Current().Subsystem<MediationService>(); }

void MediationService::Configure(const MediationSettings& settings) {
  settings_ = settings;
  // A working copy: Show takes outcomes off its front, while settings_ keeps the full script.
  script_ = settings.script;
  // A seed of 0 keeps the present generator state. Timers already running also keep their length,
  // since delays are read when a wait begins.
  if (settings.seed != 0) random_.Seed(settings.seed);
  DebugLog("ad service: settings " + settings_.ToString());
}

void MediationService::SetRenderer(Renderer* renderer) {
  renderer_ = renderer;
  if (renderer_ && renderer_->CanDraw()) {
    const Vec2 size = renderer_->CanvasSize();
    // Kept for hit tests and banner areas, which need a size even when nothing is drawn. An empty
    // canvas leaves the last usable size in place.
    if (size.x > 0 && size.y > 0) canvas_ = size;
  }
}

void MediationService::SetCanvasSize(Vec2 size) {
  if (size.x > 0 && size.y > 0) canvas_ = size;
}

void MediationService::DebugLog(const std::string& text) const {
  if (debugLogging_) Log::Debug(text);
}

// --- Initialisation ----------------------------------------------------------------------------

void MediationService::Initialize(std::string_view appId, std::string_view appKey,
                                  std::shared_ptr<MediationInitListener> listener) {
  // A null listener is allowed: the service starts all the same and nobody is told.
  if (listener) initListeners_.push_back(std::move(listener));
  // The first call decides. Later ones do not restart anything, their id and key are ignored, and
  // a failed start stays failed.
  if (initState_ != MediationInitState::NotStarted) {
    // Already started: the new listener hears the same result on the next update.
    if (initState_ != MediationInitState::Pending) initTimer_ = 0;
    return;
  }
  initState_ = MediationInitState::Pending;
  initTimer_ = settings_.initDelaySeconds;
  // The failure is settled now but comes out only after the delay. FinishInit takes an
  // initFailure_ that is still empty as success.
  if (appId.empty()) {
    initFailure_ = "the application id is empty";
  } else if (appKey.empty()) {
    initFailure_ = "the application key is empty";
  } else if (!settings_.initSucceeds) {
    initFailure_ = "the service refused to start (init=fail)";
  }
  DebugLog("ad service: initialising application " + std::string(appId));
}

void MediationService::FinishInit(std::vector<Event>& events) {
  // Skipped when the start was settled earlier and this call only answers listeners that came
  // late.
  if (initState_ == MediationInitState::Pending) {
    initState_ = initFailure_.empty() ? MediationInitState::Succeeded : MediationInitState::Failed;
    if (initState_ == MediationInitState::Succeeded) {
      DebugLog("ad service: initialised");
      // Placements added before the start have waited as Queued. StepPlacements follows in the
      // same Advance, so the current step already counts towards their load delay.
      for (Placement& p : placements_)
        if (p.state == LoadState::Queued) StartLoading(p);
    } else {
      Log::Warning("ad service: initialisation failed: " + initFailure_);
      if (!placements_.empty()) Log::Warning("ad service: no placement will load");
      placements_.clear();
    }
  }
  std::vector<std::shared_ptr<MediationInitListener>> listeners;
  // Emptying the member before anyone is called means each listener is told once. One that calls
  // Initialize again from its callback joins the new list and is answered by a later Advance.
  listeners.swap(initListeners_);
  const bool ok = initState_ == MediationInitState::Succeeded;
  const std::string failure = initFailure_;
  for (auto& listener : listeners) {
    // The event holds the shared pointer and copies of the result, so the listener stays alive
    // until it has been told.
    events.push_back([listener, ok, failure] {
      if (ok) {
        listener->OnInitSuccess();
      } else {
        listener->OnInitFail(failure);
      }
    });
  }
}

// --- Listeners -----------------------------------------------------------------------------------

MediationService::ListenerId MediationService::AddRewardedListener(RewardedCallbacks callbacks) {
  // One counter serves all three kinds of listener, so an id is not shared between them. Removing
  // an unknown id does nothing.
  rewardedListeners_.push_back({nextListener_, std::move(callbacks)});
  return nextListener_++;
}

void MediationService::RemoveRewardedListener(ListenerId id) {
  std::erase_if(rewardedListeners_, [id](const auto& l) { return l.id == id; });
}

MediationService::ListenerId MediationService::AddInterstitialListener(InterstitialCallbacks callbacks) {
  interstitialListeners_.push_back({nextListener_, std::move(callbacks)});
  return nextListener_++;
}

void MediationService::RemoveInterstitialListener(ListenerId id) {
  std::erase_if(interstitialListeners_, [id](const auto& l) { return l.id == id; });
}

MediationService::ListenerId MediationService::AddBannerListener(BannerCallbacks callbacks) {
  bannerListeners_.push_back({nextListener_, std::move(callbacks)});
  return nextListener_++;
}

void MediationService::RemoveBannerListener(ListenerId id) {
  std::erase_if(bannerListeners_, [id](const auto& l) { return l.id == id; });
}

// Builds a notification to be run later. The arguments are held by value, so they outlast the card
// or banner they came from; the listener list is held by reference, so the event must run while
// the service exists. Who is told depends on the list when the event runs, not when it is built.
template <class Callbacks, class Member, class... Args>
MediationService::Event MediationService::Notify(std::vector<Listener<Callbacks>>& listeners, Member member,
                                                 Args... args) {
  return [&listeners, member, args...] {
    // Callbacks may add or remove listeners, which would upset a loop over the list itself. Each
    // id is therefore looked up again: a listener removed meanwhile is skipped, and one added
    // meanwhile is not called in this round.
    std::vector<ListenerId> ids;
    ids.reserve(listeners.size());
    for (const auto& l : listeners) ids.push_back(l.id);
    for (ListenerId id : ids) {
      auto it = std::find_if(listeners.begin(), listeners.end(), [id](const auto& l) { return l.id == id; });
      if (it == listeners.end()) continue;
      const auto callback = it->callbacks.*member;  // a copy: the callback may remove its listener
      if (callback) callback(args...);
    }
  };
}

void MediationService::Deliver(std::vector<Event>& events) {
  // The list belongs to the caller, so a callback that calls PressClose or Click fills and runs a
  // separate one and leaves this loop alone.
  for (Event& e : events) e();
  events.clear();
}

// --- Placements ----------------------------------------------------------------------------------

MediationService::Placement* MediationService::Find(AdFormat format, std::string_view id) {
  // The format is part of the key: one id may stand for both a rewarded and an interstitial
  // placement. The pointer leads into placements_, so use it before the list changes.
  for (Placement& p : placements_)
    if (p.format == format && p.id == id) return &p;
  return nullptr;
}

const MediationService::Placement* MediationService::Find(AdFormat format, std::string_view id) const {
  return const_cast<MediationService*>(this)->Find(format, id);
}

void MediationService::AddAutoLoadRewardedPlacements(const std::vector<std::string>& placements) {
  AddAutoLoad(AdFormat::Rewarded, placements);
}

void MediationService::AddAutoLoadInterstitialPlacements(const std::vector<std::string>& placements) {
  AddAutoLoad(AdFormat::Interstitial, placements);
}

void MediationService::AddAutoLoad(AdFormat format, const std::vector<std::string>& placements) {
  for (const std::string& id : placements) {
    if (id.empty()) {
      Log::Warning(std::string("ad service: an empty ") + FormatName(format) + " placement id cannot be loaded");
      continue;
    }
    if (initState_ == MediationInitState::Failed) {
      Log::Warning("ad service: not initialised, placement " + id + " will not load");
      continue;
    }
    // A known placement keeps its state, so adding it twice neither restarts a load nor loses a
    // ready advertisement.
    if (Find(format, id)) continue;
    placements_.push_back({id, format, LoadState::Queued, 0});
    if (initState_ == MediationInitState::Succeeded) StartLoading(placements_.back());
  }
}

// The entry to each load, the first as well as those after a show or a failed attempt. A placement
// goes from Loading to Ready, Showing and Loading again, with Retrying after each attempt that
// found nothing.
void MediationService::StartLoading(Placement& placement) {
  placement.state = LoadState::Loading;
  placement.timer = settings_.loadDelaySeconds;
  DebugLog(std::string("ad service: loading ") + FormatName(placement.format) + " " + placement.id);
}

// Drawn anew for each attempt, so with a given seed the results depend on the order in which loads
// finish.
bool MediationService::Fills() { return random_.Value() < settings_.fillRate; }

void MediationService::StepPlacements(double seconds, std::vector<Event>& events) {
  for (Placement& p : placements_) {
    if (p.state != LoadState::Loading && p.state != LoadState::Retrying) continue;
    // Time left over is not carried into the next wait, and a placement changes state at most once
    // per step, however long the step is.
    p.timer -= seconds;
    if (p.timer > kEpsilon) continue;
    if (p.state == LoadState::Retrying) {
      // The end of the wait only starts another load. With a retry of 10 seconds and a load delay
      // of 2, the next answer comes about 12 seconds after the failure.
      StartLoading(p);
      continue;
    }
    const std::string id = p.id;
    if (Fills()) {
      p.state = LoadState::Ready;
      DebugLog(std::string("ad service: ") + FormatName(p.format) + " " + id + " loaded");
      events.push_back(p.format == AdFormat::Rewarded ? Notify(rewardedListeners_, &RewardedCallbacks::loaded, id)
                                                      : Notify(interstitialListeners_, &InterstitialCallbacks::loaded, id));
    } else {
      p.state = LoadState::Retrying;
      p.timer = settings_.retrySeconds;
      const std::string message = "no advertisement available";
      DebugLog(std::string("ad service: ") + FormatName(p.format) + " " + id + " failed to load: " + message);
      events.push_back(p.format == AdFormat::Rewarded
                           ? Notify(rewardedListeners_, &RewardedCallbacks::loadFailed, id, message)
                           : Notify(interstitialListeners_, &InterstitialCallbacks::loadFailed, id, message));
    }
  }
}

bool MediationService::IsRewardedReady(std::string_view placement) const {
  const Placement* p = Find(AdFormat::Rewarded, placement);
  // While a card is up no placement counts as ready, since Show would refuse it.
  return p && p->state == LoadState::Ready && !card_;
}

bool MediationService::IsInterstitialReady(std::string_view placement) const {
  const Placement* p = Find(AdFormat::Interstitial, placement);
  return p && p->state == LoadState::Ready && !card_;
}

bool MediationService::ShowRewarded(std::string_view placement) { return Show(AdFormat::Rewarded, placement); }

bool MediationService::ShowInterstitial(std::string_view placement) { return Show(AdFormat::Interstitial, placement); }

bool MediationService::Show(AdFormat format, std::string_view placement) {
  Placement* p = Find(format, placement);
  if (!p || p->state != LoadState::Ready) {
    Log::Warning(std::string("ad service: ") + FormatName(format) + " placement '" + std::string(placement) +
                 "' has no advertisement ready");
    return false;
  }
  if (card_) {
    Log::Warning(std::string("ad service: cannot show ") + FormatName(format) + " " + p->id +
                 " while another advertisement is on screen");
    return false;
  }
  AdOutcome outcome = settings_.autoOutcome;
  // Scripted outcomes are used up one per show, then autoOutcome applies. This comes after the
  // checks above, so a refused show takes nothing from the script.
  if (!script_.empty()) {
    outcome = script_.front();
    script_.erase(script_.begin());
  }
  p->state = LoadState::Showing;
  DebugLog(std::string("ad service: showing ") + FormatName(format) + " " + p->id + " (" + ToString(outcome) + ")");
  if (outcome == AdOutcome::Fail) {
    // The caller gets true although no card appears. The next Advance reports the failure, starts
    // a new load and sends closed without a reward.
    failedShows_.emplace_back(format, p->id);
    return true;
  }
  AdCardDef def;
  def.placement = p->id;
  def.format = format;
  def.lengthSeconds = format == AdFormat::Rewarded ? settings_.videoSeconds : settings_.interstitialSeconds;
  def.creative = random_.Range(0, AdCreative::Count());
  def.outcome = outcome;
  card_ = std::make_unique<AdCard>(std::move(def));
  // Forgets a press begun before this card, so that its release cannot fire a control here.
  pressed_ = AdCardControl::None;
  pressedPointer_ = -1;
  // Announced by the next Advance. Rewarded videos have no such callback.
  if (format == AdFormat::Interstitial) shownInterstitials_.push_back(p->id);
  return true;
}

void MediationService::Apply(AdCardResult result, std::vector<Event>& events) {
  if (!card_ || result == AdCardResult::None) return;
  // Copied, because the card that owns the string is destroyed below.
  const std::string id = card_->def().placement;
  const AdFormat format = card_->def().format;
  if (result == AdCardResult::Clicked) {
    DebugLog(std::string("ad service: ") + FormatName(format) + " " + id + " clicked");
    events.push_back(format == AdFormat::Rewarded ? Notify(rewardedListeners_, &RewardedCallbacks::clicked, id)
                                                  : Notify(interstitialListeners_, &InterstitialCallbacks::clicked, id));
    // A click leaves the card on screen and its video running.
    return;
  }
  const AdOutcome outcome = card_->def().outcome;
  // The card goes and the next load starts before anyone is told, so that a callback which asks to
  // show another placement finds the screen free.
  card_.reset();
  pressed_ = AdCardControl::None;
  pressedPointer_ = -1;
  // Automatic loading: the next advertisement for this placement starts loading now.
  if (Placement* p = Find(format, id)) StartLoading(*p);
  DebugLog(std::string("ad service: ") + FormatName(format) + " " + id +
           (result == AdCardResult::Finished ? " watched to the end" : " closed early"));
  // Called at once and so ahead of the listeners, whose events wait for Deliver.
  if (endingObserver_)
    endingObserver_({format, id, result == AdCardResult::Finished ? AdEnding::Watched : AdEnding::Closed, outcome});
  if (format == AdFormat::Rewarded) {
    if (result == AdCardResult::Finished) events.push_back(Notify(rewardedListeners_, &RewardedCallbacks::rewardEarned, id));
    events.push_back(Notify(rewardedListeners_, &RewardedCallbacks::closed, id));
  } else {
    events.push_back(Notify(interstitialListeners_, &InterstitialCallbacks::closed, id));
  }
}

// --- Banners -------------------------------------------------------------------------------------

MediationService::Banner* MediationService::FindBanner(std::string_view id) {
  for (Banner& b : banners_)
    if (b.id == id) return &b;
  return nullptr;
}

const MediationService::Banner* MediationService::FindBanner(std::string_view id) const {
  return const_cast<MediationService*>(this)->FindBanner(id);
}

void MediationService::LoadBanner(std::string_view placement, const BannerOptions& options) {
  if (placement.empty()) {
    Log::Warning("ad service: an empty banner placement id cannot be loaded");
    return;
  }
  // Banners are not queued as placements are: a request made before a successful start is dropped
  // and must be repeated.
  if (initState_ != MediationInitState::Succeeded) {
    Log::Warning("ad service: not initialised, banner " + std::string(placement) + " will not load");
    return;
  }
  Banner* b = FindBanner(placement);
  if (!b) {
    banners_.push_back({});
    b = &banners_.back();
    b->id = std::string(placement);
  }
  // Loading again keeps shown and position. A visible banner therefore disappears while it loads
  // and comes back by itself once filled.
  b->options = options;
  b->state = LoadState::Loading;
  b->timer = settings_.loadDelaySeconds;
  DebugLog("ad service: loading banner " + b->id);
}

void MediationService::StepBanners(double seconds, std::vector<Event>& events) {
  // Works as StepPlacements does, except that a filled banner stays Ready until it is loaded again
  // or removed.
  for (Banner& b : banners_) {
    if (b.state != LoadState::Loading && b.state != LoadState::Retrying) continue;
    b.timer -= seconds;
    if (b.timer > kEpsilon) continue;
    if (b.state == LoadState::Retrying) {
      b.state = LoadState::Loading;
      b.timer = settings_.loadDelaySeconds;
      continue;
    }
    if (Fills()) {
      b.state = LoadState::Ready;
      // Chosen once per load, so that the picture stays the same from frame to frame.
      b.creative = random_.Range(0, AdCreative::Count());
      DebugLog("ad service: banner " + b.id + " loaded");
      events.push_back(Notify(bannerListeners_, &BannerCallbacks::loaded, b.id));
    } else {
      b.state = LoadState::Retrying;
      b.timer = settings_.retrySeconds;
      events.push_back(Notify(bannerListeners_, &BannerCallbacks::loadFailed, b.id, std::string("no advertisement available")));
    }
  }
}

void MediationService::ShowBanner(std::string_view placement, BannerPosition position) {
  Banner* b = FindBanner(placement);
  if (!b) {
    Log::Warning("ad service: banner '" + std::string(placement) + "' was never loaded");
    return;
  }
  // May be set while the banner is still loading; it then appears as soon as it is Ready.
  b->shown = true;
  b->position = position;
}

void MediationService::HideBanner(std::string_view placement) {
  // Loading goes on while the banner is hidden, and a loaded one can be shown again without a new
  // request.
  if (Banner* b = FindBanner(placement)) b->shown = false;
}

void MediationService::RemoveBanner(std::string_view placement) {
  std::erase_if(banners_, [&](const Banner& b) { return b.id == placement; });
}

bool MediationService::IsBannerLoaded(std::string_view placement) const {
  const Banner* b = FindBanner(placement);
  return b && b->state == LoadState::Ready;
}

Rect MediationService::BannerArea(const Banner& b) const {
  // Both sides are limited to the canvas, and a height of 0 or less becomes 100. A 320 by 50
  // banner at the bottom of a 1080 by 1920 canvas gets x = 380 and y = 1870.
  const float width = b.options.size.x > 0 ? std::min(b.options.size.x, canvas_.x) : canvas_.x;
  const float height = std::min(b.options.size.y > 0 ? b.options.size.y : 100.0f, canvas_.y);
  const float y = b.position == BannerPosition::Bottom ? canvas_.y - height : 0;
  return {(canvas_.x - width) / 2, y, width, height};
}

std::optional<Rect> MediationService::BannerRect(std::string_view placement) const {
  const Banner* b = FindBanner(placement);
  // Empty unless the banner would be drawn. A card lying over it does not change the answer.
  if (!b || !b->shown || b->state != LoadState::Ready) return std::nullopt;
  return BannerArea(*b);
}

// --- Frame ---------------------------------------------------------------------------------------

void MediationService::Advance(double realSeconds) {
  const double dt = std::max(0.0, realSeconds);
  std::vector<Event> events;
  if (initState_ == MediationInitState::Pending || !initListeners_.empty()) {
    initTimer_ -= dt;
    if (initTimer_ <= kEpsilon) FinishInit(events);
  }
  StepPlacements(dt, events);
  StepBanners(dt, events);

  for (const std::string& id : shownInterstitials_)
    events.push_back(Notify(interstitialListeners_, &InterstitialCallbacks::shown, id));
  shownInterstitials_.clear();
  for (const auto& [format, id] : failedShows_) {
    if (Placement* p = Find(format, id)) StartLoading(*p);
    Log::Warning(std::string("ad service: ") + FormatName(format) + " " + id + " could not be played");
    if (endingObserver_) endingObserver_({format, id, AdEnding::Failed, AdOutcome::Fail});
    if (format == AdFormat::Rewarded) events.push_back(Notify(rewardedListeners_, &RewardedCallbacks::displayFailed, id));
    events.push_back(format == AdFormat::Rewarded ? Notify(rewardedListeners_, &RewardedCallbacks::closed, id)
                                                  : Notify(interstitialListeners_, &InterstitialCallbacks::closed, id));
  }
  failedShows_.clear();

  if (card_) {
    AdCardResult result = card_->Advance(dt);
    if (endingsDictated_ && result != AdCardResult::Clicked) result = AdCardResult::None;
    if (forcedEnding_) result = *forcedEnding_ == AdEnding::Watched ? AdCardResult::Finished : AdCardResult::Closed;
    Apply(result, events);
  }
  forcedEnding_.reset();
  Deliver(events);
}

void MediationService::ForceEnding(AdEnding ending) {
  if (ending == AdEnding::Failed) {
    Log::Warning(
        "ad service: an advertisement on screen cannot be made to fail; queue the outcome fail before showing it");
    return;
  }
  // Takes effect in the next Advance; if called several times before that, the last call counts.
  forcedEnding_ = ending;
}

void MediationService::Click(Vec2 canvasPoint) {
  std::vector<Event> events;
  if (card_) {
    // The card takes the click even where it has no control, so banners under it do not react.
    Apply(card_->Press(card_->ControlAt(canvas_, canvasPoint)), events);
  } else {
    for (const Banner& b : banners_) {
      if (!b.shown || b.state != LoadState::Ready || !BannerArea(b).Contains(canvasPoint)) continue;
      DebugLog("ad service: banner " + b.id + " clicked");
      events.push_back(Notify(bannerListeners_, &BannerCallbacks::clicked, b.id));
      // Where banners overlap, the first match in the list takes the click alone.
      break;
    }
  }
  Deliver(events);
}

void MediationService::PressClose() {
  if (!card_) return;
  std::vector<Event> events;
  // This may only open the question of a rewarded video; then nothing is notified and the card
  // stays.
  Apply(card_->PressClose(), events);
  Deliver(events);
}

void MediationService::HandleCardInput() {
  Input& input = engine_.Subsystem<InputSystem>().input();
  // Events are handled one at a time: an earlier one may close the card.
  const std::vector<InputEvent> frame = input.frameEvents();
  for (const InputEvent& e : frame) {
    // Once no card is left the remaining events are dropped; they are not passed on to the
    // banners.
    if (!card_) break;
    std::vector<Event> events;
    switch (e.type) {
      case InputEventType::PointerDown:
        // One pointer at a time: a second finger is ignored until the first comes up. A negative
        // value means no pointer, so real ids must be 0 or more.
        if (pressedPointer_ < 0) {
          pressed_ = card_->ControlAt(canvas_, e.canvasPosition);
          pressedPointer_ = e.pointerId;
        }
        break;
      case InputEventType::PointerUp:
        // A control fires when the pointer that went down on it comes up on it.
        if (e.pointerId == pressedPointer_) {
          const AdCardControl control = pressed_;
          pressed_ = AdCardControl::None;
          pressedPointer_ = -1;
          // The control is looked up again because the countdown may have ended, or the question
          // opened, since the press. Sliding off a control also gives the player a way to call the
          // press off, and a cancelled release merely frees the pointer.
          if (!e.cancelled && control != AdCardControl::None && card_->ControlAt(canvas_, e.canvasPosition) == control)
            Apply(card_->Press(control), events);
        }
        break;
      case InputEventType::KeyDown:
        // Without the repeat check, holding the key would open the question and confirm it
        // straight away, losing the reward.
        if (e.key == Key::Escape && !e.repeat) Apply(card_->PressClose(), events);
        break;
      default:
        break;
    }
    // Run after each event, so that callbacks see the state it left and a card they open is there
    // for the next one.
    Deliver(events);
  }
}

void MediationService::PollInput() {
  Input& input = engine_.Subsystem<InputSystem>().input();
  if (card_) {
    HandleCardInput();
    // The card is modal: nothing behind it sees this frame's presses.
    input.Reset();
  } else {
    // Without a card a release alone counts as a click on a banner, and the input is not reset.
    for (const InputEvent& e : input.frameEvents())
      if (e.type == InputEventType::PointerUp && !e.cancelled) Click(e.canvasPosition);
  }
  // The engine's double-precision clock, not the frame's float delta: countdowns add up exactly.
  const double now = engine_.time().realtimeSinceStartup;
  const double delta = now - lastRealtime_;
  // Updated without focus too, so that time spent in the background is discarded and not added in
  // one lump on return.
  lastRealtime_ = now;
  // A video stops while the game is in the background, as it does on a phone.
  Advance(input.hasFocus() ? delta : 0.0);
}

void MediationService::Render() {
  if (renderer_ && renderer_->CanDraw()) DrawOverlay(*renderer_);
}

void MediationService::DrawOverlay(Renderer& renderer) {
  const Vec2 size = renderer.CanvasSize();
  // The size drawn with is also the one later presses are tested against.
  if (size.x > 0 && size.y > 0) canvas_ = size;
  for (const Banner& b : banners_) {
    if (!b.shown || b.state != LoadState::Ready) continue;
    const Rect area = BannerArea(b);
    const AdCreative& c = AdCreative::Get(b.creative);
    renderer.FillRect(area, c.background);
    // Two margins of 0.08 and this 0.84 make up the height. At a height of 100 the name starts 112
    // pixels from the left edge and ends 112 before the right one, clear of the label, which
    // starts 90 before it.
    const float side = area.height * 0.84f;
    const Rect picture{area.x + area.height * 0.08f, area.y + area.height * 0.08f, side, side};
    renderer.FillRect(picture, c.panel);
    AdCreative::DrawPicture(renderer, b.creative, picture);
    TextDraw name;
    name.text = c.name;
    name.rect = {picture.x + side + area.height * 0.2f, area.y, area.width - side - area.height * 1.4f, area.height};
    name.style.size = area.height * 0.32f;
    name.style.vAlign = VAlign::Middle;
    name.style.wrap = TextWrap::None;
    name.style.overflow = TextOverflow::Shrink;
    name.style.bold = true;
    name.style.rich = false;
    renderer.DrawText(name);
    // The copy takes over the middle alignment, the single line and the shrinking; the lines below
    // set what differs.
    TextDraw label = name;
    label.text = "广告";
    label.rect = {area.x + area.width - area.height * 0.9f, area.y + area.height * 0.1f, area.height * 0.8f, area.height * 0.3f};
    label.style.size = area.height * 0.2f;
    label.style.hAlign = HAlign::Center;
    label.style.bold = false;
    renderer.FillRect(label.rect, Color::Black().WithAlpha(0.3f));
    renderer.DrawText(label);
  }
  // Drawn after the banners so that it covers them.
  if (card_) card_->Draw(renderer, canvas_);
}

}  // namespace engine
