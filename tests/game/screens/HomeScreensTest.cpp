#include "tests/game/screens/HomeScreensTest.h"

#include <any>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/InputEvent.h"
#include "engine/ui/Canvas.h"
#include "game/audio/AudioControl.h"
#include "game/level/MainGameControl.h"
#include "game/model/YearModel.h"
#include "game/persistence/Const.h"
#include "game/persistence/PlayerInfo.h"
#include "game/persistence/RecordStore.h"
#include "game/screens/BaconBoxPanel.h"
#include "game/screens/BaconEmptyPanel.h"
#include "game/screens/LevelPanel.h"
#include "game/screens/SettingPanel.h"
#include "game/screens/SystemScreens.h"
#include "game/screens/features/DayChallengePanel.h"
#include "game/screens/features/FeatureScreens.h"
#include "game/screens/features/DayTaskPanel.h"
#include "game/screens/features/KingPanel.h"
#include "game/screens/features/SharePanel.h"
#include "game/screens/features/SkinPanel.h"
#include "game/screens/level/GamePanel.h"
#include "game/screens/features/YearPanel.h"
#include "game/ui/core/PanelComponents.h"
#include "game/util/CommonExtension.h"

namespace game::home_testing {
namespace {

// Every change of the bacon balance, as announced.
struct BaconChanges {
  // The object's address is the key for adding and removing the listener. That is why copying is
  // deleted: a copy would never be registered, yet its destructor would still try to remove
  // itself.
  BaconChanges() { EvtDispatcher::AddListener(Events::OnCurrencyChange, this, &BaconChanges::On); }
  ~BaconChanges() { EvtDispatcher::RemoveListener(Events::OnCurrencyChange, this, &BaconChanges::On); }
  BaconChanges(const BaconChanges&) = delete;
  BaconChanges& operator=(const BaconChanges&) = delete;
  void On(const EvtArgs& args) {
    // The event carries the currency first and the amount second. The amount is the change and not
    // the new balance, and other currencies are ignored.
    if (std::any_cast<CurrencyType>(args.at(0)) == CurrencyType::Coin) changes.push_back(std::any_cast<int>(args.at(1)));
  }
  std::vector<int> changes;
};

using HomeScreenTest = HomeFixture;

TEST_F(HomeScreenTest, TheHomeSceneOpensTheHomeScreenWithItsBarItsLevelAndTheKitchenTune) {
  ASSERT_TRUE(booted_);
  EXPECT_EQ(SceneName(), "ReadyScene");
  MainPanel* panel = home();
  EXPECT_EQ(TextAt(*panel, "Currency/Currency1/Num"), "30/30");
  EXPECT_FALSE(ActiveAt(*panel, "Currency/Currency1/BaconTime")) << "full: nothing to count down";
  EXPECT_EQ(TextAt(*panel, "Root/Middle/LevelInfo"), "第1关");
  EXPECT_EQ(TextAt(*panel, "Root/Middle/Year/YearNum"), std::to_string(world().Year->RemainingDay()));
  EXPECT_EQ(TextAt(*panel, "Root/Middle/Share/ShareTip/ShareNum"), "+20");
  // The bar sits just above the home screen, and once it takes pointers one more above.
  auto* bar = panel->CurrencyTra->gameObject().GetComponent<engine::Canvas>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->sortingOrder(), panel->GetCurrentSortLayer() + 2);
  panel->ShowCurrency();
  EXPECT_EQ(bar->sortingOrder(), CurrencyBar::kTopOrder);
  panel->HideCurrency();
  EXPECT_EQ(bar->sortingOrder(), panel->GetCurrentSortLayer() + 1);

  worldInfo().MaxLevel = 7;
  panel->InitLevel();
  EXPECT_EQ(TextAt(*panel, "Root/Middle/LevelInfo"), "第7关");

}

class HomeMusicTest : public HomeFixture {
 protected:
  // Audio is asked for here because these checks need a source that really plays and keeps time.
  HomeMusicTest() : HomeFixture(/*withAudio=*/true) {}
};

TEST_F(HomeMusicTest, TheKitchenTuneStartsAtTheFirstHomeScreenAndIsNotRestartedOnComingBack) {
  ASSERT_TRUE(booted_);
  engine::AudioSourceComponent* music = AudioControl::inst->Music.Get();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(music->clip(), nullptr);
  EXPECT_EQ(music->clip()->name(), "Music/Bgm");
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume(), DataContral::playerData->MusicScale);

  RunFor(1);
  // The position is taken before leaving. A restarted tune would begin again near zero, so a later
  // position shows that the same playback went on.
  const double before = music->time();
  EXPECT_GT(before, 0.5);
  UIRoot::Inst->Close<MainPanel>(true);
  SceneControl::LoadSceneFast(SceneType::ReadyScene, LevelType::Main, nullptr);
  ASSERT_TRUE(RunUntil([this] { return home() != nullptr; }, 2));
  EXPECT_TRUE(music->isPlaying());
  EXPECT_GT(music->time(), before);
}

TEST_F(HomeScreenTest, TheRefillCountdownShowsExactlyWhileBaconIsBelowTheCap) {
  ASSERT_TRUE(booted_);
  MainPanel* panel = home();
  SetBacon(Const::MaxBaconNum - 1);
  EXPECT_EQ(TextAt(*panel, "Currency/Currency1/Num"), "29/30");
  // The number follows the balance at once, while the countdown is given FreeUpdateCount + 1
  // frames before it is read.
  Step(GameSupport::FreeUpdateCount + 1);
  EXPECT_TRUE(ActiveAt(*panel, "Currency/Currency1/BaconTime"));
  EXPECT_EQ(TextAt(*panel, "Currency/Currency1/BaconTime"), CommonExtension::ToTimeStr(world().TimeValue));
  RunFor(5);
  EXPECT_EQ(TextAt(*panel, "Currency/Currency1/BaconTime"), CommonExtension::ToTimeStr(world().TimeValue));
  // Below the full refresh time, so the clock has really been running and is not just displayed.
  EXPECT_LT(world().TimeValue, Const::BaconRefreshTime);

  SetBacon(Const::MaxBaconNum);
  Step(GameSupport::FreeUpdateCount + 1);
  EXPECT_FALSE(ActiveAt(*panel, "Currency/Currency1/BaconTime"));
  SetBacon(45);  // a reward may go beyond the cap
  EXPECT_EQ(TextAt(*panel, "Currency/Currency1/Num"), "45/30");
  Step(GameSupport::FreeUpdateCount + 1);
  EXPECT_FALSE(ActiveAt(*panel, "Currency/Currency1/BaconTime"));
}

TEST_F(HomeScreenTest, TheShareHintShowsWhileTodaysSharesStillEarnAReward) {
  ASSERT_TRUE(booted_);
  MainPanel* panel = home();
  // The limit lies between 2 and 3 shares. The 7 makes sure the hint stays hidden beyond it and is
  // not tied to exactly 3.
  for (const auto& [shares, shown] : std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, true}, {3, false}, {7, false}}) {
    worldInfo().DayShareNum = shares;
    panel->RefreshShareReward();
    EXPECT_EQ(ActiveAt(*panel, "Root/Middle/Share/ShareTip"), shown) << shares << " shares";
    if (shown) {
      EXPECT_EQ(TextAt(*panel, "Root/Middle/Share/ShareTip/ShareNum"), "+20");
    }
  }
}

TEST_F(HomeScreenTest, StartWithoutBaconOffersBaconAndStaysHome) {
  ASSERT_TRUE(booted_);
  MainPanel* panel = home();
  SetBacon(0);
  worldInfo().CurrentLevel = 1;
  worldInfo().MaxLevel = 3;
  Press(*panel, "Root/Middle/Start");
  ASSERT_NE(Open<BaconEmptyPanel>(), nullptr);
  // Already home: the popup's back button only closes it, and says so.
  EXPECT_EQ(TextAt(*Open<BaconEmptyPanel>(), "Root/Back/Text"), BaconEmptyPanel::kLaterText);
  RunFor(1);
  EXPECT_TRUE(ActiveAt(*panel, "Root/Middle"));
  EXPECT_EQ(SceneName(), "ReadyScene");
  EXPECT_EQ(worldInfo().CurrentLevel, 1);
}

TEST_F(HomeScreenTest, StartPlaysTheNewestLevelWithTheHomeScreenStillOpenUnderneath) {
  ASSERT_TRUE(booted_);
  MainPanel* panel = home();
  // One bacon is the smallest amount that still lets a level start.
  SetBacon(1);
  worldInfo().CurrentLevel = 2;
  worldInfo().MaxLevel = 4;
  Press(*panel, "Root/Middle/Start");
  EXPECT_FALSE(ActiveAt(*panel, "Root/Middle"));
  EXPECT_EQ(worldInfo().CurrentLevel, 4);
  EXPECT_EQ(world().levelType, LevelType::Main);
  ASSERT_TRUE(RunUntil([this] { return SceneName() == "MainScene"; }, 1));
  EXPECT_EQ(home(), panel);
  EXPECT_TRUE(ActiveAt(*panel, "Currency/Currency1"));
  EXPECT_TRUE(ActiveAt(*panel, "Root/Top/Setting"));
}

TEST_F(HomeScreenTest, APayoutCreditsItsAmountOnceWhenTheIconsHaveArrived) {
  ASSERT_TRUE(booted_);
  MainPanel* panel = home();
  BaconChanges log;
  engine::GameObject& bar = panel->CurrencyTra->gameObject();
  const int barChildren = bar.childCount();

  panel->ShowCurrency(CurrencyType::Coin, UIRoot::Inst->transform().position(), 30, 15);
  EXPECT_EQ(panel->Payouts().Pending(CurrencyType::Coin), 30);
  RunFor(0.5);
  EXPECT_EQ(bar.childCount(), barChildren + 15) << "fifteen icons in flight";
  RunFor(0.5);
  EXPECT_EQ(bacon(), 30);
  EXPECT_TRUE(log.changes.empty());
  // 0.02 s, fifteen icons 0.02 s apart, then 0.8 s: the credit lands at about 1.12 s.
  RunFor(0.2);
  EXPECT_EQ(log.changes, std::vector<int>{30});
  EXPECT_EQ(bacon(), 60);
  EXPECT_EQ(TextAt(*panel, "Currency/Currency1/Num"), "60/30");
  EXPECT_EQ(panel->Payouts().Pending(CurrencyType::Coin), 0);
  RunFor(1);
  EXPECT_EQ(log.changes, std::vector<int>{30});
  EXPECT_EQ(bar.childCount(), barChildren) << "every icon went back to the pool";
  EXPECT_EQ(panel->GetCurrencyTra(CurrencyType::Coin)->localScale(), engine::Vec3::One());
}

TEST_F(HomeScreenTest, APayoutStillInFlightWhenTheHomeScreenClosesIsCreditedAndSaved) {
  ASSERT_TRUE(booted_);
  BaconChanges log;
  home()->ShowCurrency(CurrencyType::Coin, UIRoot::Inst->transform().position(), 30, 15);
  // A second payout of the other kind runs at the same time, so the close has to settle both: 30 +
  // 30 + 5 = 65.
  home()->ShowOneCurrency(UIRoot::Inst->transform().position(), CurrencyType::Coin, 5);
  // Short enough that neither payout has arrived when the screen closes.
  RunFor(0.3);
  UIRoot::Inst->Close<MainPanel>(true);
  EXPECT_EQ(bacon(), 65);
  const PlayerInfo saved = DataContral::Store().Load<PlayerInfo>();
  EXPECT_EQ(saved.WorldInfos.at(0).Currency.at(0), 65) << "the close saved the credited bacon";
  // If closing left the timers alive, they would credit again within these two seconds.
  RunFor(2);
  EXPECT_EQ(bacon(), 65);
  EXPECT_EQ(log.changes, (std::vector<int>{30, 5}));
}

TEST_F(HomeScreenTest, QuittingWhileAPayoutFliesCreditsAndSavesIt) {
  ASSERT_TRUE(booted_);
  home()->ShowCurrency(CurrencyType::Coin, UIRoot::Inst->transform().position(), 30, 15);
  RunFor(0.3);
  engine_->NotifyQuit();
  EXPECT_EQ(home()->Payouts().Pending(CurrencyType::Coin), 0);
  const PlayerInfo saved = DataContral::Store().Load<PlayerInfo>();
  EXPECT_EQ(saved.WorldInfos.at(0).Currency.at(0), 60) << "the quit saved the credited bacon";
}

TEST_F(HomeScreenTest, OneIconFliesStraightToTheEntryAndThenCredits) {
  ASSERT_TRUE(booted_);
  MainPanel* panel = home();
  BaconChanges log;
  // The fraction is dropped and not rounded: 2.9 pays 2, and the balance goes from 30 to 32.
  panel->ShowOneCurrency(UIRoot::Inst->transform().position(), CurrencyType::Coin, 2.9f);
  RunFor(0.4);
  EXPECT_TRUE(log.changes.empty());
  RunFor(0.3);
  EXPECT_EQ(log.changes, std::vector<int>{2}) << "amounts are whole bacon";
  EXPECT_EQ(bacon(), 32);
}

TEST_F(HomeScreenTest, TheBaconEntryOpensTheBaconBoxOnceTheBarTakesPointers) {
  ASSERT_TRUE(booted_);
  MainPanel* panel = home();
  // This test sends real pointer events to a point on the screen, so it also covers whether the
  // bar can be hit at all, which calling a handler would not show.
  const engine::Rect entry = engine::UISystem::Get().ScreenRect(panel->Currency1Btn->transform());
  auto send = [](engine::InputEventType type, engine::Vec2 at) {
    engine::InputEvent e;
    e.type = type;
    e.position = at;
    engine::Input::Current().Inject(e);
  };
  // Down and up go into separate frames, so the input system sees a press and then a release.
  send(engine::InputEventType::PointerDown, entry.Center());
  Step();
  send(engine::InputEventType::PointerUp, entry.Center());
  Step();
  EXPECT_NE(Open<BaconBoxPanel>(), nullptr);
}

TEST_F(HomeScreenTest, DeveloperEntriesOnlyWorkInDeveloperRuns) {
  ASSERT_TRUE(booted_);
  MainPanel* panel = home();
  panel->DebugDiamond();
  panel->Debug1CB();
  // Outside developer runs the diamond entry must leave the balance at zero.
  EXPECT_EQ(world().GetCurrency(CurrencyType::Diamond), 0);
  EXPECT_EQ(home(), panel);
  DataContral::IsDebug = true;
  panel->DebugCoin();
  // In a developer run the coin entry adds 100 to the starting 30 and opens no popup. Without the
  // flag the same handler opens the bacon box, which OpenPopup below makes use of.
  EXPECT_EQ(bacon(), 130);
  EXPECT_EQ(Open<BaconBoxPanel>(), nullptr);
}

// The two bacon popups, how each is opened, and how the advertisement goes.
struct PopupCase {
  const char* name;
  bool box;         // the bacon box (from the bacon entry), else the empty-bacon popup (start)
  const char* ads;  // the ad service's behaviour for this case
  bool paid;
  friend void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.name; }
};

class BaconPopupTest : public HomeFixture, public ::testing::WithParamInterface<PopupCase> {
 protected:
  // Opens each popup by its own route from the home screen. The empty-bacon one needs the balance
  // at zero first, because Start would otherwise begin a level. The result is null if nothing
  // opened.
  BasePanel* OpenPopup(bool box) {
    if (box) {
      home()->DebugCoin();
      return Open<BaconBoxPanel>();
    }
    SetBacon(0);
    Press(*home(), "Root/Middle/Start");
    return Open<BaconEmptyPanel>();
  }
};

TEST_P(BaconPopupTest, PaysThirtyBaconOnlyForAWatchedAdvertisementAndOnlyWhenTheIconsArrive) {
  const PopupCase& c = GetParam();
  ASSERT_TRUE(booted_);
  SetAds(c.ads);
  RunFor(0.5);  // the next advertisement loads
  BasePanel* popup = OpenPopup(c.box);
  ASSERT_NE(popup, nullptr);
  // Read after the popup is open, because opening the empty-bacon one sets the balance to 0. The
  // expected result is therefore start + 30 in both cases.
  const int start = bacon();
  BaconChanges log;
  engine::Button* ad = ButtonAt(*popup, "Root/ADButton");
  ASSERT_TRUE(RunUntil([ad] { return ad->IsInteractable(); }, 2));
  // Leaves the click as the first event to be recorded.
  analytics.clear();
  Press(*popup, "Root/ADButton");
  ASSERT_FALSE(analytics.empty());
  EXPECT_EQ(analytics.front(), std::string("adclick placement=") + (c.box ? "baconbox" : "freebacon"));

  // Tells whether the popup still exists without touching it, since a paid advertisement destroys
  // it.
  const engine::Ref<BasePanel> open = popup;
  if (!c.paid) {
    // Long enough for an advertisement and a flight of icons to have finished, so an unwanted
    // payment would be visible.
    RunFor(3);
    EXPECT_TRUE(open) << "declined: the popup stays";
    EXPECT_EQ(bacon(), start);
    EXPECT_TRUE(log.changes.empty());
    return;
  }
  ASSERT_TRUE(RunUntil([&] { return !open; }, 4)) << "paid: the popup closes at once";
  EXPECT_EQ(bacon(), start) << "the bacon waits for its icons";
  // The credit has to fall between 1.0 and 1.3 s after the popup closes.
  RunFor(1.0);
  EXPECT_EQ(bacon(), start);
  RunFor(0.3);
  EXPECT_EQ(bacon(), start + 30);
  EXPECT_EQ(log.changes, std::vector<int>{30});
}

// Both popups are tried with a watched advertisement and with one that brings nothing: closed
// early for the box, unable to play for the other. The last argument turns each case's name into
// the test's name.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, BaconPopupTest,
    ::testing::Values(PopupCase{"BoxWatched", true, "delay=0.2,video=1,auto=watch,seed=3", true},
                      PopupCase{"BoxClosedEarly", true, "delay=0.2,video=1,auto=close,seed=3", false},
                      PopupCase{"EmptyWatched", false, "delay=0.2,video=1,auto=watch,seed=3", true},
                      PopupCase{"EmptyCannotPlay", false, "delay=0.2,auto=fail,seed=3", false}),
    [](const ::testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.name); });

TEST_F(HomeScreenTest, WithoutAHomeScreenTheBaconRewardIsCreditedAtOnce) {
  ASSERT_TRUE(booted_);
  UIRoot::Inst->Close<MainPanel>(true);
  Step();
  // With no bar for the icons to fly to, the position does not matter and the 30 are added
  // directly: 30 + 30 = 60.
  BaconPopupBase::PayReward({0, 0, 0});
  EXPECT_EQ(bacon(), 60);
}

TEST_F(HomeScreenTest, GivingUpWithoutBaconAtHomeOnlyClosesThePopup) {
  ASSERT_TRUE(booted_);
  MainPanel* panel = home();
  SetBacon(0);
  Press(*panel, "Root/Middle/Start");
  ASSERT_NE(Open<BaconEmptyPanel>(), nullptr);
  Press(*Open<BaconEmptyPanel>(), "Root/Back");
  RunFor(1);
  EXPECT_EQ(Open<BaconEmptyPanel>(), nullptr);
  EXPECT_EQ(home(), panel);
  EXPECT_EQ(SceneName(), "ReadyScene");
}

TEST_F(HomeScreenTest, GivingUpWithoutBaconDuringALevelReturnsToAFreshHomeScreen) {
  ASSERT_TRUE(booted_);
  const engine::Ref<MainPanel> first = home();
  Press(*first, "Root/Middle/Start");
  ASSERT_TRUE(RunUntil([this] { return SceneName() == "MainScene" && MainGameControl::Inst; }, 1));
  SetBacon(0);

  // The backdrop only closes the popup: the level goes on.
  ASSERT_NE(LevelScreens::Installed(), nullptr);
  LevelScreens::Installed()->OpenBaconEmptyPanel();
  Press(*Open<BaconEmptyPanel>(), "BackGround");
  RunFor(0.5);
  EXPECT_EQ(Open<BaconEmptyPanel>(), nullptr);
  EXPECT_EQ(SceneName(), "MainScene");
  EXPECT_EQ(home(), first.Get());
  EXPECT_NE(Open<GamePanel>(), nullptr);

  LevelScreens::Installed()->OpenBaconEmptyPanel();
  Press(*Open<BaconEmptyPanel>(), "Root/Back");
  EXPECT_EQ(Open<GamePanel>(), nullptr) << "the in-level bar was closed";
  ASSERT_TRUE(RunUntil([this] { return SceneName() == "ReadyScene" && home(); }, 2));
  EXPECT_FALSE(first) << "the old home screen was closed";
  EXPECT_TRUE(ActiveAt(*home(), "Root/Middle"));
  EXPECT_EQ(Open<BaconEmptyPanel>(), nullptr);
}

TEST_F(HomeScreenTest, EntriesOpenTheirScreens) {
  ASSERT_TRUE(booted_);
  RegisterSystemScreens(engine_->registry());
  RegisterFeatureScreens(engine_->registry());
  MainPanel* panel = home();
  const std::vector<std::pair<const char*, std::string_view>> entries{
      {"Root/Top/Setting", SettingPanel::kPanelName},        {"Root/Middle/Level", LevelPanel::kPanelName},
      {"Root/Middle/Skin", SkinPanel::kPanelName},           {"Root/Middle/DayChallenge", DayChallengePanel::kPanelName},
      {"Root/Middle/KingChallenge", KingPanel::kPanelName},  {"Root/Middle/Share", SharePanel::kPanelName},
      {"Root/Middle/Year", YearPanel::kPanelName},           {"Root/Middle/Task", DayTaskPanel::kPanelName}};
  for (const auto& [path, screen] : entries) {
    Press(*panel, path);
    BasePanel* opened = UIRoot::Inst->GetPanel(screen);
    ASSERT_NE(opened, nullptr) << path;
    opened->CloseBtnCB();
    Step(2);
    EXPECT_EQ(UIRoot::Inst->GetPanel(screen), nullptr) << path;
  }
}

}  // namespace
}  // namespace game::home_testing
