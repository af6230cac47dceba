// The home screen's reward layer in the real game: the share ladder, the New Year ladder, the
// daily tasks and the sign-in sheet, over the game's own content and records. Every payout is
// checked for its main path and its failure path, and for paying exactly once.

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "game/config/GameConfigurations.h"
#include "game/ads/SDKManager.h"
#include "game/model/DayTaskModel.h"
#include "game/model/PlayerModel.h"
#include "game/model/SkinModel.h"
#include "game/persistence/DayTaskInfo.h"
#include "game/persistence/PlayerInfo.h"
#include "game/persistence/RecordStore.h"
#include "game/persistence/ResourcesConfig.h"
#include "game/screens/NewRewardPanel.h"
#include "game/screens/features/BaseRewardItem.h"
#include "game/screens/features/DayTaskItem.h"
#include "game/screens/features/DayTaskPanel.h"
#include "game/screens/features/GameShare.h"
#include "game/screens/features/SharePanel.h"
#include "game/screens/features/SignPanel.h"
#include "game/screens/features/YearPanel.h"
#include "game/ui/badges/RedPointNames.h"
#include "game/ui/tips/TipPanel.h"
#include "game/util/CommonExtension.h"
#include "tests/game/screens/HomeScreensTest.h"

namespace game::home_testing {
namespace {

// Every balance change, in order: (currency, requested change).
struct CurrencyChanges {
  CurrencyChanges() { EvtDispatcher::AddListener(Events::OnCurrencyChange, this, &CurrencyChanges::On); }
  ~CurrencyChanges() { EvtDispatcher::RemoveListener(Events::OnCurrencyChange, this, &CurrencyChanges::On); }
  CurrencyChanges(const CurrencyChanges&) = delete;
  CurrencyChanges& operator=(const CurrencyChanges&) = delete;
  void On(const EvtArgs& args) { changes.emplace_back(std::any_cast<CurrencyType>(args.at(0)), std::any_cast<int>(args.at(1))); }
  std::vector<std::pair<CurrencyType, int>> changes;
};

class RewardScreensTest : public HomeFixture {
 protected:
  PlayerModel& player() const { return *DataContral::Player; }
  int diamonds() const { return static_cast<int>(world().GetCurrency(CurrencyType::Diamond)); }
  // The player record as the last save wrote it.
  PlayerInfo Saved() const { return DataContral::Store().Load<PlayerInfo>(); }
  // The icons of a fly-in have landed (0.02 × 16 + 0.5 s, with room to spare).
  void Land() { RunFor(1.2); }
  // An advertisement played to its end and the facade's answer 0.2 s later.
  void FinishAd() { RunFor(1.6); }
  // Two presses of one button in the same frame, then the frame ends.
  void DoublePress(const BasePanel& panel, const std::string& path) {
    if (engine::Button* b = ButtonAt(panel, path)) {
      b->Press();
      b->Press();
    }
    Step();
  }

  SharePanel* OpenShare() {
    Press(*home(), "Root/Middle/Share");
    return Open<SharePanel>();
  }
  YearPanel* OpenYear() {
    Press(*home(), "Root/Middle/Year");
    return Open<YearPanel>();
  }
  DayTaskPanel* OpenTasks() {
    Press(*home(), "Root/Middle/Task");
    return Open<DayTaskPanel>();
  }
  static std::string Entry(int n) { return "Root/FreeList/" + std::string(n == 1 ? "ShareRewardItem" : "ShareRewardItem" + std::to_string(n)); }
  static std::string Row(int n) {
    return std::string("Root/Scroll View/Viewport/Content/") + (n == 1 ? "FirstProgressItem" : "ProgressItem");
  }
  static std::string RowText(const engine::Component& row, const std::string& path) {
    engine::GameObject* o = row.gameObject().Find(path);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  int Badge(std::string_view path) const { return RedPointTree::Inst().GetRedPointCnt(path); }
};

// ---- Share ladder -------------------------------------------------------------------------------

TEST_F(RewardScreensTest, TheShareLadderShowsTodaysSharesAndWhatIsLeftToCollect) {
  ASSERT_TRUE(booted_);
  worldInfo().DayShareNum = 2;
  player().SetReward("ShareReward1", true);
  SharePanel* panel = OpenShare();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Items().size(), 3u);
  struct Expect {
    int entry;
    bool lock, buttons, finish, markDone;
  };
  for (const Expect& e : {Expect{1, false, false, true, true}, Expect{2, false, true, false, true}, Expect{3, true, false, false, false}}) {
    SCOPED_TRACE("entry " + std::to_string(e.entry));
    EXPECT_EQ(ActiveAt(*panel, Entry(e.entry) + "/Lock"), e.lock);
    EXPECT_EQ(ActiveAt(*panel, Entry(e.entry) + "/UnLock/Get"), e.buttons);
    EXPECT_FALSE(ActiveAt(*panel, Entry(e.entry) + "/UnLock/ADButton")) << "free entries have no advertisement button";
    EXPECT_EQ(ActiveAt(*panel, Entry(e.entry) + "/Finish"), e.finish);
    const std::string mark = "Root/ProgressList/" + std::string(e.entry == 1 ? "ProgressItem" : "ProgressItem" + std::to_string(e.entry));
    EXPECT_EQ(ActiveAt(*panel, mark + "/Finish"), e.markDone);
    EXPECT_EQ(ActiveAt(*panel, mark + "/UnFinish"), !e.markDone);
    EXPECT_EQ(TextAt(*panel, Entry(e.entry) + "/Value"), "20") << "what the home entry's +20 promises";
  }
  // The count-down to local midnight (the fixture's clock stands at 09:00).
  EXPECT_EQ(TextAt(*panel, "Root/RefreshTime"), CommonExtension::ToTimeStr(15 * 3600));

  // The bar is drawn above the ladder while it is open, and put back however it is closed.
  auto* bar = home()->CurrencyTra->gameObject().GetComponent<engine::Canvas>();
  EXPECT_EQ(bar->sortingOrder(), CurrencyBar::kTopOrder);
  Press(*panel, "BackGround");
  Step(2);
  EXPECT_EQ(Open<SharePanel>(), nullptr);
  EXPECT_EQ(bar->sortingOrder(), home()->GetCurrentSortLayer() + 1);
}

TEST_F(RewardScreensTest, AShareThatGotThroughReachesAnEntryThatPaysOnceWithItsFlag) {
  ASSERT_TRUE(booted_);
  std::vector<std::string> shared;
  channels_.ShareChannel = [&](const std::string& text) {
    shared.push_back(text);
    return true;
  };
  SharePanel* panel = OpenShare();
  ASSERT_NE(panel, nullptr);
  DoublePress(*panel, "Root/Share");  // one share, not two steps up the ladder
  EXPECT_EQ(shared, std::vector<std::string>{GameShare::kShareText});
  EXPECT_EQ(world().DayShareNum(), 1);
  EXPECT_NE(std::find(analytics.begin(), analytics.end(), "share number=1"), analytics.end());
  ASSERT_NE(Open<TipPanel>(), nullptr);
  EXPECT_EQ(TextAt(*Open<TipPanel>(), "Image/Show/Tip/Info"), GameShare::kSharedToast);
  EXPECT_TRUE(ActiveAt(*panel, Entry(1) + "/UnLock/Get"));
  EXPECT_TRUE(ActiveAt(*panel, Entry(2) + "/Lock"));
  RunFor(2.5);  // the toast goes

  // Two presses in one frame: one payout. Until the icons land neither the bacon nor the flag
  // is in a save, so a kill now loses neither the reward nor the chance to collect it.
  const int before = bacon();
  DoublePress(*panel, Entry(1) + "/UnLock/Get");
  EXPECT_TRUE(ActiveAt(*panel, Entry(1) + "/Finish"));
  EXPECT_FALSE(ActiveAt(*panel, Entry(1) + "/UnLock"));
  DataContral::SaveData();
  EXPECT_FALSE(Saved().RewardState.contains("ShareReward1") && Saved().RewardState.at("ShareReward1"));
  EXPECT_EQ(Saved().WorldInfos.at(0).Currency.at(0), before);
  Land();
  EXPECT_EQ(bacon(), before + 20);
  EXPECT_TRUE(player().GetRewardState("ShareReward1"));
  DataContral::SaveData();
  EXPECT_TRUE(Saved().RewardState.at("ShareReward1"));
  EXPECT_EQ(Saved().WorldInfos.at(0).Currency.at(0), before + 20);

  // Closed and opened again, the collected entry stays collected and pays nothing.
  panel->CloseBtnCB();
  Step(2);
  panel = OpenShare();
  Press(*panel, Entry(1) + "/UnLock/Get");
  Land();
  EXPECT_EQ(bacon(), before + 20);
  EXPECT_TRUE(ActiveAt(*panel, Entry(1) + "/Finish"));
}

TEST_F(RewardScreensTest, AShareTheClipboardRefusedCountsForNothingAndSaysSo) {
  ASSERT_TRUE(booted_);
  channels_.ShareChannel = [](const std::string&) { return false; };
  SharePanel* panel = OpenShare();
  ASSERT_NE(panel, nullptr);
  Press(*panel, "Root/Share");
  EXPECT_EQ(world().DayShareNum(), 0);
  EXPECT_TRUE(ActiveAt(*panel, Entry(1) + "/Lock"));
  ASSERT_NE(Open<TipPanel>(), nullptr);
  EXPECT_EQ(TextAt(*Open<TipPanel>(), "Image/Show/Tip/Info"), GameShare::kFailedToast);
  EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "share number=1"), 0);
}

TEST_F(RewardScreensTest, APayoutInFlightWhenTheHomeScreenClosesLandsWithItsFlag) {
  ASSERT_TRUE(booted_);
  worldInfo().DayShareNum = 1;
  SharePanel* panel = OpenShare();
  ASSERT_NE(panel, nullptr);
  const int before = bacon();
  Press(*panel, Entry(1) + "/UnLock/Get");
  UIRoot::Inst->Close<MainPanel>(true);
  EXPECT_EQ(bacon(), before + 20);
  EXPECT_TRUE(Saved().RewardState.at("ShareReward1"));
  EXPECT_EQ(Saved().WorldInfos.at(0).Currency.at(0), before + 20);
}

// ---- New Year ladder ----------------------------------------------------------------------------

TEST_F(RewardScreensTest, TheNewYearLadderHasOneRowPerStepReachedByTheBaconConsumed) {
  ASSERT_TRUE(booted_);
  const auto& steps = DataContral::ExcleData().m_YearRewardData;
  ASSERT_GE(steps.size(), 3u);
  worldInfo().ConsumeBaconNum = steps[1].BaconNum;  // exactly the second step's threshold
  YearPanel* panel = OpenYear();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->ProgressItemList.size(), steps.size());
  EXPECT_EQ(TextAt(*panel, "Root/BaconInfo"), YearPanel::BaconInfoText(steps[1].BaconNum));
  EXPECT_EQ(TextAt(*panel, "Root/YearNum"), "29");  // 51 − the 22nd
  for (size_t i = 0; i < steps.size(); ++i) {
    engine::GameObject& row = panel->ProgressItemList[i]->gameObject();
    const bool reached = i < 2;
    SCOPED_TRACE("row " + std::to_string(i + 1));
    EXPECT_EQ(row.Find("Finish")->activeSelf(), reached);
    EXPECT_EQ(row.Find("UnFinish")->activeSelf(), !reached);
    EXPECT_EQ(row.Find("Value")->GetComponent<engine::Text>()->text(), std::to_string(steps[i].BaconNum));
    EXPECT_EQ(row.Find("Value")->GetComponent<engine::Text>()->color().r, reached ? 1.0f : 0.0f);
    auto* free = row.Find("FreeRewardItem")->GetComponent<BaseRewardItem>();
    auto* ad = row.Find("ADRewardItem")->GetComponent<BaseRewardItem>();
    EXPECT_EQ(free->Key, "YearNormalReward" + std::to_string(i + 1));
    EXPECT_EQ(ad->Key, "YearProReward" + std::to_string(i + 1));
    EXPECT_FALSE(free->IsAD);
    EXPECT_TRUE(ad->IsAD);
    EXPECT_EQ(free->CanCollect(), reached);
  }
  // Step 2 pays a skin for an advertisement: its icon, and no amount.
  ASSERT_EQ(steps[1].ProType, BaseRewardType::Skin);
  engine::GameObject& skinEntry = *panel->ProgressItemList[1]->gameObject().Find("ADRewardItem");
  EXPECT_FALSE(skinEntry.Find("Value")->activeSelf());
  const SkinItemModel* skin = DataContral::Skin()->GetItemModel(static_cast<BaseSkinType>(steps[1].ProValue[0]), steps[1].ProValue[1]);
  EXPECT_EQ(skinEntry.Find("Icon")->GetComponent<engine::UIImage>()->sprite(), skin->IconPath());
}

TEST_F(RewardScreensTest, AnAdvertisementRewardPaysOnlyForAWatchedAdvertisementAndTheBadgeClearsOnClose) {
  ASSERT_TRUE(booted_);
  const auto& steps = DataContral::ExcleData().m_YearRewardData;
  ASSERT_EQ(steps[0].NormalType, BaseRewardType::Coin);
  ASSERT_EQ(steps[0].ProType, BaseRewardType::Coin);
  worldInfo().ConsumeBaconNum = steps[0].BaconNum;
  world().RefreshNewYearRedPoint();
  EXPECT_EQ(Badge(RedPointNames::Year), 1);
  YearPanel* panel = OpenYear();
  ASSERT_NE(panel, nullptr);
  BaseRewardItem* ad = panel->ProgressItemList[0]->gameObject().Find("ADRewardItem")->GetComponent<BaseRewardItem>();
  int rewardCBs = 0;
  ad->AddRewardCB([&] { ++rewardCBs; });
  const int before = bacon();

  for (const char* ending : {"close", "fail"}) {
    SCOPED_TRACE(ending);
    SetAds(std::string(kAds).replace(std::string(kAds).find("auto=watch"), 10, std::string("auto=") + ending));
    RunFor(0.5);
    Press(*panel, Row(1) + "/ADRewardItem/UnLock/ADButton");
    FinishAd();
    EXPECT_EQ(bacon(), before);
    EXPECT_TRUE(ad->CanCollect());
  }
  SetAds(kAds);
  RunFor(0.5);
  DoublePress(*panel, Row(1) + "/ADRewardItem/UnLock/ADButton");
  FinishAd();
  Land();
  EXPECT_EQ(bacon(), before + steps[0].ProValue[0]);
  EXPECT_TRUE(player().GetRewardState("YearProReward1"));
  EXPECT_EQ(rewardCBs, 0) << "an advertisement collection runs no reward callback";
  EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "adsuccess placement=yearproreward"), 1);

  // The free reward too; only then is nothing reached left, and closing clears the badge.
  Press(*panel, Row(1) + "/FreeRewardItem/UnLock/Get");
  Land();
  EXPECT_EQ(bacon(), before + steps[0].ProValue[0] + steps[0].NormalValue[0]);
  EXPECT_EQ(Badge(RedPointNames::Year), 0) << "refreshed when the reward landed";
  RedPointTree::Inst().SetRedPointCnt(RedPointNames::Year, 1);
  Press(*panel, "Root/Close");
  EXPECT_EQ(Badge(RedPointNames::Year), 0);
}

TEST_F(RewardScreensTest, ASkinRewardUnlocksAndWearsTheSkinOnceAndShowsIt) {
  ASSERT_TRUE(booted_);
  const YearRewardData& step = DataContral::ExcleData().m_YearRewardData.at(1);
  ASSERT_EQ(step.ProType, BaseRewardType::Skin);
  const auto type = static_cast<BaseSkinType>(step.ProValue[0]);
  const int id = step.ProValue[1];
  ASSERT_FALSE(DataContral::Skin()->GetSkinState(type, id));
  worldInfo().ConsumeBaconNum = step.BaconNum;
  YearPanel* panel = OpenYear();
  ASSERT_NE(panel, nullptr);
  Press(*panel, Row(2) + "/ADRewardItem/UnLock/ADButton");
  FinishAd();
  EXPECT_TRUE(DataContral::Skin()->GetSkinState(type, id));
  EXPECT_EQ(DataContral::Skin()->GetCurrentSkinID(type), id);
  EXPECT_TRUE(player().GetRewardState("YearProReward2"));
  ASSERT_NE(Open<NewRewardPanel>(), nullptr);
  EXPECT_EQ(Open<NewRewardPanel>()->IconImg->sprite(), DataContral::Skin()->GetItemModel(type, id)->IconPath());
  EXPECT_TRUE(ActiveAt(*panel, Row(2) + "/ADRewardItem/Finish"));
  EXPECT_FALSE(ActiveAt(*panel, Row(2) + "/ADRewardItem/UnLock"));
}

// ---- Daily tasks --------------------------------------------------------------------------------

TEST_F(RewardScreensTest, DailyTasksCountRealPlayAndTheBadgeCountsTheTasksReady) {
  ASSERT_TRUE(booted_);
  DayTaskModel& tasks = *player().DayTask;
  auto task = [&](DayTaskType type) -> DayTaskItemModel& {
    for (DayTaskItemModel& t : tasks.Items)
      if (t.Type() == type) return t;
    ADD_FAILURE() << "no task of type " << static_cast<int>(type);
    return tasks.Items.front();
  };
  for (int i = 0; i < 19; ++i) world().AddConsumeBaconNum();
  EXPECT_EQ(task(DayTaskType::ConsumeBacon).GetPercentage(), "19/20");
  EXPECT_FALSE(task(DayTaskType::ConsumeBacon).IsFinish());
  world().AddConsumeBaconNum();
  world().AddConsumeBaconNum();  // beyond the target, the count stays at it
  EXPECT_EQ(task(DayTaskType::ConsumeBacon).GetPercentage(), "20/20");
  EXPECT_TRUE(task(DayTaskType::ConsumeBacon).IsFinish());

  EvtDispatcher::Trigger(Events::OnFinishRewardVideo);
  EXPECT_EQ(task(DayTaskType::WatchAD).GetProgress(), 0.5f);
  GameShare::CountShare();
  EXPECT_TRUE(task(DayTaskType::Share).IsFinish());
  EXPECT_EQ(Badge(RedPointNames::DayTask), 2);
  EXPECT_EQ(tasks.ReadyCount(), 2);

  // The progress is in the player record, so every save keeps it.
  DataContral::SaveData();
  const std::vector<DayTaskProgress>& saved = Saved().dayTaskInfo.Tasks;
  ASSERT_EQ(saved.size(), tasks.Items.size());
  EXPECT_EQ(saved[1].Progress, 20);
}

TEST_F(RewardScreensTest, ATaskPaysOnceThroughTheFlyInAndIsCoveredOnceCollected) {
  ASSERT_TRUE(booted_);
  DayTaskPanel* panel = OpenTasks();
  ASSERT_NE(panel, nullptr);
  DayTaskModel& tasks = *player().DayTask;
  ASSERT_EQ(tasks.Items.size(), 5u);
  for (size_t i = 0; i < panel->Items.size(); ++i) {
    EXPECT_EQ(panel->Items[i]->gameObject().activeSelf(), i < tasks.Items.size());
    if (i < tasks.Items.size()) {
      EXPECT_EQ(panel->Items[i]->Model, &tasks.Items[i]);
    }
  }
  DayTaskItem& row = *panel->Items[1];  // 消耗 20 个培根, 15 bacon
  EXPECT_EQ(RowText(row, "Info"), "消耗 20 个培根");
  EXPECT_EQ(RowText(row, "RewardNum"), "+15");
  EXPECT_FALSE(row.GetBtn->gameObject().activeSelf());
  EXPECT_TRUE(row.ADButtonBtn->gameObject().activeSelf());

  for (int i = 0; i < 20; ++i) world().AddConsumeBaconNum();
  EXPECT_TRUE(row.GetBtn->gameObject().activeSelf());
  EXPECT_FALSE(row.ADButtonBtn->gameObject().activeSelf());
  EXPECT_TRUE(row.ProgressFullImg->gameObject().activeSelf());
  EXPECT_EQ(RowText(row, "Progress/ProgressScale"), "20/20");

  const int before = bacon();
  CurrencyChanges log;
  DoublePress(*panel, "Root/DayTaskItem2/Get");
  EXPECT_TRUE(row.HideImg->gameObject().activeSelf());
  EXPECT_FALSE(row.GetBtn->gameObject().activeSelf());
  Land();
  EXPECT_EQ(bacon(), before + 15);
  EXPECT_EQ(log.changes, (std::vector<std::pair<CurrencyType, int>>{{CurrencyType::Coin, 15}}));
  EXPECT_TRUE(tasks.Items[1].IsGetReward());
  EXPECT_EQ(Badge(RedPointNames::DayTask), 0);
  row.TryGetReward();
  Land();
  EXPECT_EQ(bacon(), before + 15);
}

TEST_F(RewardScreensTest, TheSpecialTaskFinishesAfterThreeAdvertisementsAndPaysDoubleForOneMore) {
  ASSERT_TRUE(booted_);
  DayTaskPanel* panel = OpenTasks();
  ASSERT_NE(panel, nullptr);
  DayTaskItem& row = *panel->Items[3];  // 完成每日挑战, the special task: 10 diamonds
  ASSERT_TRUE(row.Model->IsSpecialTask());
  EXPECT_EQ(RowText(row, "ADButton/ADScale"), "0/3");
  EXPECT_TRUE(row.DoubleBtn->gameObject().activeSelf());
  for (const char* count : {"1/3", "2/3"}) {
    Press(*panel, "Root/DayTaskItem4/ADButton");
    FinishAd();
    EXPECT_EQ(RowText(row, "ADButton/ADScale"), count);
    EXPECT_FALSE(row.Model->IsFinish());
  }
  Press(*panel, "Root/DayTaskItem4/ADButton");
  FinishAd();
  EXPECT_TRUE(row.Model->IsFinish());
  EXPECT_TRUE(row.GetBtn->gameObject().activeSelf());

  // A declined double advertisement pays nothing and leaves the task to collect.
  const int before = diamonds();
  SetAds(std::string(kAds).replace(std::string(kAds).find("auto=watch"), 10, "auto=close"));
  RunFor(0.5);
  Press(*panel, "Root/DayTaskItem4/Get/Double");
  FinishAd();
  Land();
  EXPECT_EQ(diamonds(), before);
  EXPECT_FALSE(row.Model->IsGetReward());
  SetAds(kAds);
  RunFor(0.5);
  Press(*panel, "Root/DayTaskItem4/Get/Double");
  FinishAd();
  Land();
  EXPECT_EQ(diamonds(), before + 20);
  EXPECT_TRUE(row.Model->IsGetReward());
}

TEST_F(RewardScreensTest, ANewGameDayStartsTheTasksAfreshAndAnOldSaveStartsWithNone) {
  ASSERT_TRUE(booted_);
  struct Case {
    const char* what;
    int storedDay;
    int today;
    int expectedProgress;
  };
  for (const Case& c : {Case{"same day", 4, 4, 5}, Case{"next day", 4, 5, 0}, Case{"a save without daily tasks", 0, 4, 0}}) {
    SCOPED_TRACE(c.what);
    DayTaskInfo info;
    info.GameDay = c.storedDay;
    if (c.storedDay) info.Tasks.push_back({.Id = 2, .Progress = 5});
    player().GetEventNum(DayTaskItemModel::kSpecialCounter, true);
    DayTaskModel model(player());
    model.Init(DataContral::ExcleData(), info, c.today);
    EXPECT_EQ(info.GameDay, c.today);
    EXPECT_EQ(model.Items.at(1).Progress(), c.expectedProgress);
    EXPECT_EQ(info.Tasks.size(), model.Items.size());
    if (c.storedDay != c.today) {
      EXPECT_EQ(player().GetEventNum(DayTaskItemModel::kSpecialCounter, false), 0);
    }
  }
}

// ---- Sign-in sheet ------------------------------------------------------------------------------

TEST_F(RewardScreensTest, TheSignInSheetPaysEachDayOnceInItsCurrencies) {
  ASSERT_TRUE(booted_);
  struct Case {
    int day;
    std::vector<std::pair<CurrencyType, int>> paid;
  };
  const Case cases[] = {{0, {}},
                        {2, {{CurrencyType::Diamond, 200}}},
                        {5, {{CurrencyType::Coin, 3000}}},
                        {7, {{CurrencyType::Coin, 5000}, {CurrencyType::Diamond, 800}}},
                        {7, {}}};  // day 7 again: claimed already
  for (const Case& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.day));
    CurrencyChanges log;
    SignPanel* sheet = UIRoot::Inst->Add<SignPanel>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Day, 1) << "opened by name: the day of the week of a first start";
    sheet->Init(c.day);
    if (c.day >= 1) {
      EXPECT_TRUE(ActiveAt(*sheet, "Root/List/" + std::string(c.day == 1 ? "SignItem" : "SignItem" + std::to_string(c.day)) + "/Current"));
      EXPECT_EQ(ActiveAt(*sheet, "Root/List/SignItem7/Finish"), c.paid.empty() && c.day == 7);
    }
    EXPECT_EQ(TextAt(*sheet, "Root/List/SignItem3/CurrentItem/Num"), CommonExtension::ToNumString(1500, 0));
    EXPECT_EQ(TextAt(*sheet, "Root/List/SignItem/Day"), "天数 1");
    EXPECT_EQ(sheet->gameObject().Find("Root/List/SignItem2/CurrentItem/Icon")->GetComponent<engine::UIImage>()->sprite(),
              DataContral::Config()->CurrencyIcon(static_cast<int>(CurrencyType::Diamond)));
    DoublePress(*sheet, "Root/Get");
    Land();
    EXPECT_EQ(log.changes, c.paid);
    if (c.day >= 1) {
      EXPECT_TRUE(player().GetRewardState("SignReward" + std::to_string(c.day)));
    }
    EXPECT_EQ(Open<SignPanel>(), nullptr);
  }
}

}  // namespace
}  // namespace game::home_testing
