#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdCreative.h"
#include "engine/ads/MediationService.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Every notification of the service, as "kind:placement", in order.
struct Recorder {
  std::vector<std::string> lines;

  RewardedCallbacks Rewarded() {
    RewardedCallbacks c;
    c.loaded = [this](const std::string& p) { lines.push_back("loaded:" + p); };
    c.loadFailed = [this](const std::string& p, const std::string&) { lines.push_back("failed:" + p); };
    c.clicked = [this](const std::string& p) { lines.push_back("clicked:" + p); };
    c.rewardEarned = [this](const std::string& p) { lines.push_back("reward:" + p); };
    c.closed = [this](const std::string& p) { lines.push_back("closed:" + p); };
    return c;
  }
  InterstitialCallbacks Interstitial() {
    InterstitialCallbacks c;
    c.loaded = [this](const std::string& p) { lines.push_back("loaded:" + p); };
    c.shown = [this](const std::string& p) { lines.push_back("shown:" + p); };
    c.closed = [this](const std::string& p) { lines.push_back("closed:" + p); };
    return c;
  }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(lines);
    return out;
  }
};

struct InitProbe : MediationInitListener {
  int successes = 0;
  std::vector<std::string> failures;
  void OnInitSuccess() override { ++successes; }
  void OnInitFail(std::string_view message) override { failures.emplace_back(message); }
};

using Lines = std::vector<std::string>;

bool Mentions(const LogCapture& log, std::string_view part, LogLevel level) {
  for (const LogLine& line : log.Lines())
    if (line.level == level && line.text.find(part) != std::string::npos) return true;
  return false;
}

MediationSettings Settings(const char* text) {
  std::string error;
  std::optional<MediationSettings> s = MediationSettings::Parse(text, &error);
  EXPECT_TRUE(s.has_value()) << error;
  return s.value_or(MediationSettings{});
}

// 50 frames per second of real time; the service starts initialised with one rewarded
// placement "rv" loaded, unless a test starts it otherwise.
class MediationServiceTest : public testing_support::EngineFixture {
 protected:
  MediationService& Service() { return engine_->Subsystem<MediationService>(); }

  void Start(const char* settings = "delay=1,initdelay=0.5,video=5,inter=3,seed=42") {
    Service().Configure(Settings(settings));
    Service().AddRewardedListener(recorder.Rewarded());
    Service().AddInterstitialListener(recorder.Interstitial());
    Service().Initialize("app", "key", init);
    Service().AddAutoLoadRewardedPlacements({"rv"});
    RunFor(1.6);
    ASSERT_EQ(init->successes, 1);
    ASSERT_TRUE(Service().IsRewardedReady("rv"));
    ASSERT_EQ(recorder.Take(), Lines{"loaded:rv"});
  }
  void RunFor(double seconds) { driver_->RunFor(seconds); }

  void Inject(InputEvent e) {
    e.canvasPosition = e.position;
    InputSystem::Get().input().Inject(e);
  }
  void Tap(Vec2 at) {
    Inject({.type = InputEventType::PointerDown, .pressed = true, .position = at});
    Inject({.type = InputEventType::PointerUp, .position = at});
    Step();
  }
  AdCardLayout Layout() { return AdCardLayout::For(Service().canvasSize()); }

  Recorder recorder;
  std::shared_ptr<InitProbe> init = std::make_shared<InitProbe>();
};

TEST_F(MediationServiceTest, InitialisationReportsExactlyOneResultAfterItsDelay) {
  struct Case {
    const char* settings;
    const char* id;
    const char* key;
    const char* failure;  // null = success
  };
  const Case cases[] = {
      {"initdelay=0.5", "app", "secret-key-123", nullptr},
      {"initdelay=0.5,init=fail", "app", "secret-key-123", "refused"},
      {"initdelay=0.5", "", "secret-key-123", "application id is empty"},
      {"initdelay=0.5", "app", "", "application key is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings + std::string(" id=") + c.id + " key=" + c.key);
    Engine engine({.seed = 3});
    MediationService& service = engine.Subsystem<MediationService>();
    service.Configure(Settings(c.settings));
    service.SetDebugLogging(true);
    LogCapture log;
    auto probe = std::make_shared<InitProbe>();
    service.Initialize(c.id, c.key, probe);
    service.Advance(0.4);
    EXPECT_EQ(probe->successes + probe->failures.size(), 0u);
    EXPECT_EQ(service.initState(), MediationInitState::Pending);
    service.Advance(0.1);
    service.Advance(5);
    if (c.failure) {
      EXPECT_EQ(probe->successes, 0);
      ASSERT_EQ(probe->failures.size(), 1u);
      EXPECT_NE(probe->failures[0].find(c.failure), std::string::npos) << probe->failures[0];
      EXPECT_EQ(service.initState(), MediationInitState::Failed);
    } else {
      EXPECT_EQ(probe->successes, 1);
      EXPECT_TRUE(probe->failures.empty());
      EXPECT_EQ(service.initState(), MediationInitState::Succeeded);
    }
    // A later caller hears the same answer, once, on the next update.
    auto late = std::make_shared<InitProbe>();
    service.Initialize(c.id, c.key, late);
    EXPECT_EQ(late->successes + late->failures.size(), 0u);
    service.Advance(0);
    service.Advance(1);
    EXPECT_EQ(late->successes, c.failure ? 0 : 1);
    EXPECT_EQ(late->failures.size(), c.failure ? 1u : 0u);
    // The key never reaches the log.
    for (const LogLine& line : log.Lines()) EXPECT_EQ(line.text.find("secret-key-123"), std::string::npos) << line.text;
  }
}

TEST_F(MediationServiceTest, LoadsAfterTheDelayAndRetriesAfterAFailure) {
  Service().Configure(Settings("fill=0,delay=1,retry=2,initdelay=0"));
  Service().AddRewardedListener(recorder.Rewarded());
  // Registered before initialisation: loading starts when it succeeds.
  Service().AddAutoLoadRewardedPlacements({"rv"});
  Service().Initialize("app", "key", init);
  RunFor(0.98);
  EXPECT_EQ(recorder.Take(), Lines{});
  RunFor(0.1);
  EXPECT_EQ(recorder.Take(), Lines{"failed:rv"});
  RunFor(2.8);  // 2 s before retrying, 1 s to load
  EXPECT_EQ(recorder.Take(), Lines{});
  RunFor(0.2);
  EXPECT_EQ(recorder.Take(), Lines{"failed:rv"});
  EXPECT_FALSE(Service().IsRewardedReady("rv"));

  // The fill rate is read at each attempt.
  Service().Configure(Settings("fill=1,delay=1,retry=2"));
  RunFor(3.1);
  EXPECT_EQ(recorder.Take(), Lines{"loaded:rv"});
  EXPECT_TRUE(Service().IsRewardedReady("rv"));
  EXPECT_FALSE(Service().IsRewardedReady("other"));
}

// Which of 400 placements load on the first attempt, for a fill rate and a seed.
std::vector<bool> FirstLoads(double fill, uint64_t seed) {
  Engine engine({.seed = 1});
  MediationService& service = engine.Subsystem<MediationService>();
  MediationSettings settings;
  settings.fillRate = fill;
  settings.loadDelaySeconds = 0;
  settings.initDelaySeconds = 0;
  settings.seed = seed;
  service.Configure(settings);
  std::vector<std::string> ids;
  for (int i = 0; i < 400; ++i) ids.push_back("p" + std::to_string(i));
  service.AddAutoLoadRewardedPlacements(ids);
  service.Initialize("app", "key", nullptr);
  service.Advance(0);
  std::vector<bool> ready;
  for (const std::string& id : ids) ready.push_back(service.IsRewardedReady(id));
  return ready;
}

TEST_F(MediationServiceTest, FillDecisionsFollowTheFillRateAndTheSeed) {
  const std::vector<bool> a = FirstLoads(0.3, 7);
  EXPECT_EQ(FirstLoads(0.3, 7), a);
  EXPECT_NE(FirstLoads(0.3, 8), a);
  EXPECT_NEAR(std::count(a.begin(), a.end(), true) / 400.0, 0.3, 0.07);
  const std::vector<bool> none = FirstLoads(0, 7), all = FirstLoads(1, 7);
  EXPECT_EQ(std::count(none.begin(), none.end(), true), 0);
  EXPECT_EQ(std::count(all.begin(), all.end(), true), 400);
}

TEST_F(MediationServiceTest, RewardedVideoCountsDownInRealTimeWhileTheGameIsFrozen) {
  Start();
  Time::SetTimeScale(0);
  const double gameTime = Time::time();
  ASSERT_TRUE(Service().ShowRewarded("rv"));
  ASSERT_TRUE(Service().IsShowing());
  EXPECT_FALSE(Service().IsRewardedReady("rv"));
  EXPECT_EQ(Service().card()->SecondsLeft(), 5);
  RunFor(1.0);
  EXPECT_EQ(Service().card()->SecondsLeft(), 4);
  RunFor(3.5);
  EXPECT_EQ(Service().card()->SecondsLeft(), 1);
  EXPECT_FALSE(Service().card()->completed());
  RunFor(0.6);
  EXPECT_TRUE(Service().card()->completed());
  EXPECT_EQ(Service().card()->SecondsLeft(), 0);
  EXPECT_EQ(Time::time(), gameTime);
  // The player stays on the finished card until they close it; nothing is reported before.
  RunFor(10);
  EXPECT_EQ(recorder.Take(), Lines{});

  Service().PressClose();
  EXPECT_EQ(recorder.Take(), (Lines{"reward:rv", "closed:rv"}));
  EXPECT_FALSE(Service().IsShowing());
  // The next advertisement loads by itself.
  RunFor(1.1);
  EXPECT_EQ(recorder.Take(), Lines{"loaded:rv"});
  EXPECT_TRUE(Service().IsRewardedReady("rv"));
}

TEST_F(MediationServiceTest, ClosingEarlyAsksFirstAndPaysNothing) {
  Start();
  ASSERT_TRUE(Service().ShowRewarded("rv"));
  RunFor(1);
  Service().PressClose();
  ASSERT_TRUE(Service().card()->confirming());
  EXPECT_EQ(recorder.Take(), Lines{});
  // The video waits while the question is open.
  const double elapsed = Service().card()->elapsed();
  RunFor(2);
  EXPECT_EQ(Service().card()->elapsed(), elapsed);

  Tap(Layout().keepWatching.Center());
  EXPECT_FALSE(Service().card()->confirming());
  RunFor(1);
  EXPECT_GT(Service().card()->elapsed(), elapsed);

  Tap(Layout().close.Center());
  ASSERT_TRUE(Service().card()->confirming());
  Tap(Layout().confirmClose.Center());
  EXPECT_EQ(recorder.Take(), Lines{"closed:rv"});
  EXPECT_FALSE(Service().IsShowing());
}

TEST_F(MediationServiceTest, TapsOnTheCardAreItsOwnAndEscapeClosesIt) {
  Start();
  ASSERT_TRUE(Service().ShowRewarded("rv"));
  Step();
  Input& input = InputSystem::Get().input();

  Tap(Layout().callToAction.Center());
  EXPECT_EQ(recorder.Take(), Lines{"clicked:rv"});
  // Nothing behind the card saw the press.
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_FALSE(input.GetPrimaryPressDown());

  // A press that slides off a control does not fire it.
  RunFor(5);
  Inject({.type = InputEventType::PointerDown, .pressed = true, .position = Layout().close.Center()});
  Inject({.type = InputEventType::PointerUp, .position = Layout().callToAction.Center()});
  Step();
  EXPECT_EQ(recorder.Take(), Lines{});

  Inject({.type = InputEventType::KeyDown, .key = Key::Escape});
  Step();
  EXPECT_EQ(recorder.Take(), (Lines{"reward:rv", "closed:rv"}));
}

TEST_F(MediationServiceTest, ScriptedOutcomesPlayThemselvesOut) {
  Start("delay=0.5,initdelay=0.5,video=4,seed=1,script=watch+close+fail,auto=player");
  // watch: paid at the end of the video without any input.
  ASSERT_TRUE(Service().ShowRewarded("rv"));
  RunFor(3.9);
  EXPECT_EQ(recorder.Take(), Lines{});
  RunFor(0.2);
  EXPECT_EQ(recorder.Take(), (Lines{"reward:rv", "closed:rv"}));

  // close: closed half-way through.
  RunFor(0.6);
  EXPECT_EQ(recorder.Take(), Lines{"loaded:rv"});
  ASSERT_TRUE(Service().ShowRewarded("rv"));
  RunFor(2.1);
  EXPECT_EQ(recorder.Take(), Lines{"closed:rv"});

  // fail: nothing is shown; closed on the next update.
  RunFor(0.6);
  EXPECT_EQ(recorder.Take(), Lines{"loaded:rv"});
  LogCapture log;
  ASSERT_TRUE(Service().ShowRewarded("rv"));
  EXPECT_FALSE(Service().IsShowing());
  EXPECT_EQ(recorder.Take(), Lines{});
  Step();
  EXPECT_EQ(recorder.Take(), Lines{"closed:rv"});
  EXPECT_TRUE(Mentions(log, "could not be played", LogLevel::Warning));

  // After the script: the player decides.
  RunFor(0.6);
  EXPECT_EQ(recorder.Take(), Lines{"loaded:rv"});
  ASSERT_TRUE(Service().ShowRewarded("rv"));
  RunFor(10);
  EXPECT_TRUE(Service().IsShowing());
  EXPECT_EQ(recorder.Take(), Lines{});
}

TEST_F(MediationServiceTest, EndingsAreObservedAndWhenDictatedComeOnlyWhenForcedOrPressed) {
  Start("delay=0.5,initdelay=0.5,video=4,seed=1,script=player+watch+fail+close,auto=player");
  Lines endings;
  Service().SetEndingObserver([&](const MediationService::EndReport& r) {
    endings.push_back(std::string(ToString(r.ending)) + ":" + r.placement + ":" + ToString(r.outcome));
    // The observer hears of the ending before anyone else does.
    EXPECT_TRUE(recorder.lines.empty());
  });
  Service().SetEndingsDictated(true);
  auto showNext = [&] {
    RunFor(0.6);
    ASSERT_EQ(recorder.Take(), Lines{"loaded:rv"});
    ASSERT_TRUE(Service().ShowRewarded("rv"));
  };

  // A video the player would have to close is paid at the next update when forced as watched.
  ASSERT_TRUE(Service().ShowRewarded("rv"));
  RunFor(1);
  Service().ForceEnding(AdEnding::Watched);
  EXPECT_TRUE(Service().IsShowing());
  Step();
  EXPECT_FALSE(Service().IsShowing());
  EXPECT_EQ(recorder.Take(), (Lines{"reward:rv", "closed:rv"}));

  // One shown to be watched does not end by itself; forced closed, it goes unpaid.
  showNext();
  RunFor(10);
  EXPECT_TRUE(Service().IsShowing());
  EXPECT_EQ(recorder.Take(), Lines{});
  Service().ForceEnding(AdEnding::Closed);
  Step();
  EXPECT_EQ(recorder.Take(), Lines{"closed:rv"});

  // A show that fails still fails; forcing without a card does nothing and is not kept for the
  // next card.
  showNext();
  Service().ForceEnding(AdEnding::Watched);
  Step();
  EXPECT_EQ(recorder.Take(), Lines{"closed:rv"});
  showNext();
  RunFor(10);
  EXPECT_TRUE(Service().IsShowing());

  // A card on screen cannot be made to fail; the player's own close still ends it.
  LogCapture log;
  Service().ForceEnding(AdEnding::Failed);
  Step();
  EXPECT_TRUE(Service().IsShowing());
  EXPECT_TRUE(Mentions(log, "cannot be made to fail", LogLevel::Warning));
  Service().PressClose();
  EXPECT_EQ(recorder.Take(), (Lines{"reward:rv", "closed:rv"}));
  EXPECT_EQ(endings,
            (Lines{"watched:rv:player", "closed:rv:watch", "failed:rv:fail", "watched:rv:close"}));
}

TEST_F(MediationServiceTest, AVideoWaitsWhileTheGameIsInTheBackground) {
  Start();
  ASSERT_TRUE(Service().ShowRewarded("rv"));
  RunFor(1);
  Inject({.type = InputEventType::FocusLost});
  Step();
  const double elapsed = Service().card()->elapsed();
  RunFor(3);
  EXPECT_EQ(Service().card()->elapsed(), elapsed);
  Inject({.type = InputEventType::FocusGained});
  RunFor(1);
  EXPECT_GT(Service().card()->elapsed(), elapsed + 0.9);
}

TEST_F(MediationServiceTest, InterstitialCanBeClosedOnlyAfterItsCountdown) {
  Start();
  Service().AddAutoLoadInterstitialPlacements({"it"});
  RunFor(1.1);
  EXPECT_EQ(recorder.Take(), Lines{"loaded:it"});
  ASSERT_TRUE(Service().ShowInterstitial("it"));
  // Only one full-screen advertisement at a time.
  EXPECT_FALSE(Service().IsRewardedReady("rv"));
  EXPECT_FALSE(Service().ShowRewarded("rv"));
  Step();
  EXPECT_EQ(recorder.Take(), Lines{"shown:it"});
  Service().PressClose();
  Tap(Layout().close.Center());
  RunFor(2.5);
  EXPECT_TRUE(Service().IsShowing());
  EXPECT_FALSE(Service().card()->confirming());
  RunFor(0.6);
  Tap(Layout().close.Center());
  EXPECT_EQ(recorder.Take(), Lines{"closed:it"});
}

TEST_F(MediationServiceTest, RefusesWhatCannotBeLoadedOrShown) {
  LogCapture log;
  Start();
  Service().AddAutoLoadRewardedPlacements({""});
  EXPECT_TRUE(Mentions(log, "empty rewarded placement id", LogLevel::Warning));
  EXPECT_FALSE(Service().ShowRewarded("unknown"));
  EXPECT_FALSE(Service().ShowInterstitial(""));
  EXPECT_TRUE(Mentions(log, "has no advertisement ready", LogLevel::Warning));
  EXPECT_FALSE(Service().IsShowing());
  Service().PressClose();  // nothing on screen: harmless
  EXPECT_EQ(recorder.Take(), Lines{});

  // After a failed initialisation nothing ever loads.
  Engine engine({.seed = 3});
  MediationService& failed = engine.Subsystem<MediationService>();
  failed.Configure(Settings("init=fail,initdelay=0,delay=0"));
  failed.Initialize("app", "key", nullptr);
  failed.Advance(0);
  failed.AddAutoLoadRewardedPlacements({"rv"});
  failed.Advance(10);
  EXPECT_FALSE(failed.IsRewardedReady("rv"));
  EXPECT_TRUE(Mentions(log, "not initialised, placement rv will not load", LogLevel::Warning));
}

TEST_F(MediationServiceTest, BannersLoadShowAndGo) {
  Start();
  Recorder banners;
  BannerCallbacks callbacks;
  callbacks.loaded = [&](const std::string& p) { banners.lines.push_back("loaded:" + p); };
  callbacks.clicked = [&](const std::string& p) { banners.lines.push_back("clicked:" + p); };
  Service().AddBannerListener(callbacks);
  Service().SetCanvasSize({450, 975});
  Service().LoadBanner("bn", {.size = {450, 100}});
  Service().ShowBanner("bn", BannerPosition::Bottom);
  EXPECT_FALSE(Service().BannerRect("bn").has_value());  // shown once loaded
  RunFor(1.1);
  EXPECT_EQ(banners.Take(), Lines{"loaded:bn"});
  ASSERT_TRUE(Service().BannerRect("bn").has_value());
  EXPECT_EQ(*Service().BannerRect("bn"), (Rect{0, 875, 450, 100}));
  Tap({200, 900});
  EXPECT_EQ(banners.Take(), Lines{"clicked:bn"});
  Service().HideBanner("bn");
  EXPECT_FALSE(Service().BannerRect("bn").has_value());
  Service().RemoveBanner("bn");
  EXPECT_FALSE(Service().IsBannerLoaded("bn"));
}

TEST_F(MediationServiceTest, DrawsTheCardOverEverythingElse) {
  auto platform = Platform::Create({.mode = RunMode::Offscreen, .width = 90, .height = 195});
  ASSERT_NE(platform, nullptr);
  auto renderer = Renderer::Create(*platform);
  ASSERT_NE(renderer, nullptr);
  Start();
  ASSERT_TRUE(Service().ShowRewarded("rv"));
  const AdCreative& creative = AdCreative::Get(Service().card()->def().creative);

  const TextureId target = renderer->CreateRenderTarget(180, 390);
  renderer->PushTarget(target);
  renderer->Clear(Color::Black());
  Service().DrawOverlay(*renderer);
  renderer->PopTarget();
  const Image pixels = renderer->ReadTarget(target);
  renderer->ReleaseTexture(target);

  // The card covers the whole canvas in the product's colour, with its picture, badge and bar.
  EXPECT_EQ(Service().canvasSize(), (Vec2{180, 390}));
  const Rgba8 background = Rgba8::From(creative.background);
  EXPECT_LE(pixels.At(90, 2).Distance(background), 2);
  EXPECT_EQ(pixels.Count(Rgba8{0, 0, 0, 255}), 0);
  EXPECT_GT(pixels.Count(background, 2), 180 * 390 / 4);
  const AdCardLayout layout = AdCardLayout::For({180, 390});
  const Vec2 badge = layout.close.Center();
  EXPECT_GT(pixels.At(static_cast<int>(badge.x), static_cast<int>(badge.y)).Distance(background), 40);
  Service().SetRenderer(nullptr);
}

}  // namespace
}  // namespace engine
