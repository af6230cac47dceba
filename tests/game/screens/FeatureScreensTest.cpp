#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/OffscreenUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "game/ads/SDKManager.h"
#include "game/audio/AudioAndPoolComponents.h"
#include "game/config/GameConfigurations.h"
#include "game/core/GameSupport.h"
#include "game/model/PlayerModel.h"
#include "game/model/SkinModel.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/PlayerInfo.h"
#include "game/persistence/RecordStore.h"
#include "game/persistence/ResourcesConfig.h"
#include "game/persistence/SkinInfo.h"
#include "game/persistence/WorldInfo.h"
#include "game/screens/features/DayChallengePanel.h"
#include "game/screens/features/FeatureScreens.h"
#include "game/screens/features/FreeSkinPanel.h"
#include "game/screens/features/FreeSkinPanel_Copy.h"
#include "game/screens/features/KingItem.h"
#include "game/screens/features/KingPanel.h"
#include "game/screens/features/SkinItem.h"
#include "game/screens/features/SkinPanel.h"
#include "game/ui/core/PanelComponents.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/widgets/WidgetRegistry.h"
#include "tests/game/model/ModelFixture.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tests/support/SimulatedAds.h"

namespace game::feature_testing {
namespace {

namespace fs = std::filesystem;
using model_testing::EventLog;

// The home screen as far as the challenge screens see it: a panel of that class name with a
// middle group and a currency bar.
class MainPanel : public BasePanel {
  PANFLIP_PANEL(MainPanel)
};

// The names matter here: tests look up "Root/Middle" and "Currency" by path to see whether
// entering a level hid them. The component type must equal the name under which the small panel
// class above is registered.
const char* kHomeLayout = R"({
  "name": "MainPanel", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
  "components": [ { "type": "MainPanel" } ],
  "children": [
    { "name": "Root", "children": [ { "name": "Middle" } ] },
    { "name": "Currency" }
  ]
})";

// The built content, seen through a folder of this test's own: everything links to the real
// files except a stand-in home screen, an empty level scene, and a captured picture for king
// map 102 only (every other map shows its card).
class FeatureContent {
 public:
  // Links whole folders where nothing differs, and builds the other three as real directories so
  // that single files in them can be swapped or left out.
  FeatureContent() {
    const fs::path real = PANFLIP_CONTENT_DIR;
    const fs::path root = dir_.path();
    for (const auto& entry : fs::directory_iterator(real)) {
      const std::string name = entry.path().filename().string();
      // These three names are skipped because they are created as directories below. If they were
      // linked, the files written there would land in the built content itself.
      if (name != "UI" && name != "Scenes" && name != "LevelIcon") fs::create_directory_symlink(entry.path(), root / name);
    }
    fs::create_directories(root / "UI");
    // The home layout must not be linked along with its neighbours, since the write that follows
    // would go through the link and overwrite the real layout.
    for (const auto& entry : fs::directory_iterator(real / "UI"))
      if (entry.path().filename() != "MainPanel.json") fs::create_symlink(entry.path(), root / "UI" / entry.path().filename());
    testing_support::WriteFile(root / "UI" / "MainPanel.json", kHomeLayout);
    fs::create_directories(root / "Scenes");
    testing_support::WriteFile(root / "Scenes" / "MainScene.json", R"({ "objects": [] })");
    fs::create_directories(root / "LevelIcon");
    // Only the file name counts: a star icon stored as 102.svg is enough for map 102 to count as
    // having a picture, which the king list test then sees as sprite "LevelIcon/102".
    fs::create_symlink(real / "UIKit" / "icon_star.svg", root / "LevelIcon" / "102.svg");
  }
  std::string str() const { return dir_.str(); }

 private:
  testing_support::TempDir dir_;
};

// The panel stack over the loaded game data (fresh records in the fixture's save folder), the
// feature screens registered as the game registers them, the simulated ad service on demand,
// and the scene loads recorded.
class FeatureScreensTest : public model_testing::ModelFixture {
 protected:
  FeatureScreensTest() {
    engine_->resources().SetContentDir(content_.str());
    engine::RegisterUIComponents(engine_->registry());
    engine::RegisterSceneComponents(engine_->registry());
    RegisterAudioAndPoolComponents(engine_->registry());
    RegisterPanelComponents(engine_->registry());
    RegisterWidgetComponents(engine_->registry());
    RegisterPanel<MainPanel>(engine_->registry());
    RegisterFeatureScreens(engine_->registry());
    engine::UISystem::Get().SetScreenSize({1080, 2340});
    engine::Resources::Get().Instantiate("Pool/Pool_OBJ");
    engine::Resources::Get().Instantiate("UI/UIRoot");
    std::string error;
    EXPECT_TRUE(DataContral::LoadData(nullptr, &error)) << error;
    engine_->scenes().AddLoadedListener([this](const std::string& name) { scenesLoaded.push_back(name); });
  }

  // The ad service with `settings`; advertisements are ready once `BootAds` returns.
  void BootAds(const std::string& settings) {
    ASSERT_TRUE(testing_support::StartAdsFacade(*engine_, settings));
    RunFor(0.5);
    ASSERT_TRUE(SDKManager::Inst->IsRewardADReady());
  }
  // Watching (or closing) the advertisement and the facade's answer 0.2 s later.
  void FinishAd() { RunFor(1.5); }
  void RunFor(double seconds) { driver_->RunFor(seconds); }

  // Joins the recorded resource errors, one per line, so an empty string means that none were
  // recorded. The list is not cleared here, so an error from an earlier opening in the same test
  // shows up again at the next check.
  std::string ContentErrors() const {
    std::string all;
    for (const auto& e : engine_->resources().errors().list()) all += e.ToString() + "\n";
    return all;
  }

  // These three helpers dereference the loaded data directly, so they can be used only after
  // LoadData has filled it, which the constructor does.
  WorldModel& World() { return *DataContral::CurrentWorld(); }
  SkinModel& Skins() { return *DataContral::Skin(); }
  PlayerInfo& Player() { return *DataContral::playerData; }

  // Presses a button as a tap would: only a shown, pressable button reacts.
  static void Press(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    button->Press();
  }
  // Looks at the whole chain of parents, so a row in a hidden tab counts as not shown even when it
  // is active itself. A null part also counts as not shown, which means EXPECT_FALSE on it passes.
  static bool Shown(const engine::Component* part) { return part && part->gameObject().activeInHierarchy(); }
  static bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

  // As a member it is built before the constructor body runs, so the folder is complete by the
  // time its path is given to the engine.
  FeatureContent content_;
  std::vector<std::string> scenesLoaded;
};

// ---- Wardrobe ------------------------------------------------------------------------------

class SkinScreensTest : public FeatureScreensTest {
 protected:
  // Returns a value, so it can only use EXPECT. Callers check the pointer again with ASSERT_NE
  // before they use it. DayChallengePanel and KingPanel have helpers of the same shape.
  SkinPanel* OpenWardrobe() {
    SkinPanel* panel = UIRoot::Inst->Add<SkinPanel>();
    EXPECT_NE(panel, nullptr);
    EXPECT_EQ(ContentErrors(), "");
    return panel;
  }
  static engine::Vec2 TabSize(const engine::Button* tab) { return tab->transform().rect().sizeDelta; }
};

TEST_F(SkinScreensTest, OpensOnTheMeatTabGrownTallAndTheActiveTabIgnoresPresses) {
  SkinPanel* panel = OpenWardrobe();
  ASSERT_NE(panel, nullptr);
  // Gives the tab time to reach its selected size, which is compared exactly below.
  RunFor(0.3);
  EXPECT_EQ(panel->SelectSkinType, BaseSkinType::Meat);
  EXPECT_TRUE(Shown(panel->MeatRootImg));
  EXPECT_FALSE(Shown(panel->PotRootImg));
  EXPECT_FALSE(Shown(panel->HandRootImg));
  EXPECT_TRUE(Shown(panel->MeatBtn->gameObject().Find("Show")));
  EXPECT_FALSE(Shown(panel->PotBtn->gameObject().Find("Show")));
  EXPECT_EQ(TabSize(panel->MeatBtn), SkinPanel::kSelectedTabSize);
  EXPECT_EQ(TabSize(panel->PotBtn), SkinPanel::kTabSize);

  // One row per skin in the model's order, the template hidden.
  for (BaseSkinType type : {BaseSkinType::Meat, BaseSkinType::Pot, BaseSkinType::Hand}) {
    const auto& skins = Skins().SkinListDictionary[type];
    ASSERT_EQ(panel->SkinItemDictionary[type].size(), skins.size());
    // The enum value doubles as the child index of the tab's list, so the order of BaseSkinType
    // and the order of the lists in the layout must agree.
    engine::GameObject* content = panel->SkinRootListImg->gameObject().GetChild(static_cast<int>(type))->Find("Viewport/Content");
    // The hidden template stays at index 0, which shifts the rows by one: skin i is child i + 1,
    // and a tab with 5 skins has 6 children.
    ASSERT_EQ(content->childCount(), static_cast<int>(skins.size()) + 1);
    EXPECT_FALSE(content->GetChild(0)->activeSelf());
    for (size_t i = 0; i < skins.size(); ++i)
      EXPECT_EQ(content->GetChild(static_cast<int>(i) + 1)->GetComponent<SkinItem>()->ID(), skins[i].ID());
  }

  // The wait after this press is 0.1 s, shorter than the 0.3 s given to a real switch, so that a
  // tab wrongly starting to change its size again could be caught on the way.
  Press(panel->MeatBtn);
  RunFor(0.1);
  EXPECT_EQ(TabSize(panel->MeatBtn), SkinPanel::kSelectedTabSize);
  EXPECT_TRUE(Shown(panel->MeatRootImg));

  Press(panel->PotBtn);
  RunFor(0.3);
  EXPECT_FALSE(Shown(panel->MeatRootImg));
  EXPECT_TRUE(Shown(panel->PotRootImg));
  EXPECT_EQ(TabSize(panel->MeatBtn), SkinPanel::kTabSize);
  EXPECT_EQ(TabSize(panel->PotBtn), SkinPanel::kSelectedTabSize);
  EXPECT_FALSE(Shown(panel->MeatBtn->gameObject().Find("Show")));
  EXPECT_TRUE(Shown(panel->PotBtn->gameObject().Find("Show")));
}

TEST_F(SkinScreensTest, RowsDrawLockAdvertisementProgressAndTheWornMarkerFromTheModel) {
  // Both values are set before the wardrobe opens, because the rows are checked as first drawn,
  // with no refresh in between.
  World().Info.PlayNum = 7;
  Skins().AddADNum(BaseSkinType::Meat, 4);
  SkinPanel* panel = OpenWardrobe();
  ASSERT_NE(panel, nullptr);

  // The lock and the video button are independent. With 7 games played, skin 3 has passed its 5
  // games and loses the lock but still asks for "0 / 2" videos. Skin 4 needs 10 games, so it shows
  // 10 - 7 = 3 games left, and its one counted video gives "1 / 3".
  struct Case {
    int id;
    bool lock;
    std::string lockInfo;  // checked when the lock shows
    bool ad;
    std::string progress;  // checked when the button shows
    bool worn;
  };
  // Meat skins of the table: 1 owned from the start, 2 needs 1 video, 3 opens after 5 games
  // (7 played), 4 after 10 (one of three videos watched), 5 is a New Year skin.
  const std::vector<Case> cases = {
      {1, false, "", false, "", true},
      {2, false, "", true, "0 / 1", false},
      {3, false, "", true, "0 / 2", false},
      {4, true, "3局后解锁", true, "1 / 3", false},
      {5, true, "新年活动解锁", true, "0 / 3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("meat skin " + std::to_string(c.id));
    // Looks the row up by skin ID, not by position, so the cases do not depend on the order of the
    // table.
    SkinItem* row = panel->Row(BaseSkinType::Meat, c.id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Shown(row->LockImg), c.lock);
    if (c.lock) {
      EXPECT_EQ(row->LockInfoTmp->text(), c.lockInfo);
    }
    EXPECT_EQ(Shown(row->ADButtonBtn), c.ad);
    if (c.ad) {
      EXPECT_EQ(row->ADScaleTmp->text(), c.progress);
    }
    EXPECT_EQ(Shown(&row->SelectTra->gameObject()), c.worn);
    const SkinItemModel& model = *Skins().GetItemModel(BaseSkinType::Meat, c.id);
    EXPECT_EQ(row->IconImg->sprite(), model.IconPath());
    EXPECT_EQ(row->LockIconImg->sprite(), model.IconPath());
    EXPECT_EQ(row->NameTmp->text(), model.Name());
    EXPECT_EQ(row->GradeIconImg->sprite(), DataContral::Config()->SkinGradeIcon(static_cast<int>(model.Grade())));
  }
  // A literal path is used here because the checks above compare the sprite only with the model's
  // own IconPath, and would still agree if both were wrong.
  EXPECT_EQ(panel->Row(BaseSkinType::Pot, 3)->IconImg->sprite(), "Icon/Skin/Skin_Pan_icon_03");
}

TEST_F(SkinScreensTest, TheLastVideoUnlocksAndWearsTheSkinAndMovesTheMarker) {
  BootAds("delay=0.1,initdelay=0.1,video=1,auto=watch,seed=3");
  // The log has to exist before the first press, since it can only record events raised while it
  // is there.
  EventLog changes(Events::OnSkinChange);
  SkinPanel* panel = OpenWardrobe();
  ASSERT_NE(panel, nullptr);
  SkinItem* first = panel->Row(BaseSkinType::Meat, 1);
  SkinItem* third = panel->Row(BaseSkinType::Meat, 3);

  // Skin 3 needs two videos: the first only counts.
  Press(third->ADButtonBtn);
  FinishAd();
  EXPECT_EQ(Skins().GetADNum(BaseSkinType::Meat, 3), 1);
  EXPECT_FALSE(Skins().GetSkinState(BaseSkinType::Meat, 3));
  EXPECT_EQ(third->ADScaleTmp->text(), "1 / 2");
  EXPECT_TRUE(changes.calls.empty());

  Press(third->ADButtonBtn);
  FinishAd();
  EXPECT_TRUE(Skins().GetSkinState(BaseSkinType::Meat, 3));
  EXPECT_EQ(Skins().GetCurrentSkinID(BaseSkinType::Meat), 3);
  EXPECT_FALSE(Shown(third->ADButtonBtn));
  EXPECT_TRUE(Shown(&third->SelectTra->gameObject()));
  EXPECT_FALSE(Shown(&first->SelectTra->gameObject()));
  // Two videos were watched but only one change is reported: counting a video raises no event,
  // while the unlock that also wears the skin raises exactly one.
  ASSERT_EQ(changes.calls.size(), 1u);
  EXPECT_EQ(changes.Arg<BaseSkinType>(0, 0), BaseSkinType::Meat);

  // Tapping the skin taken off puts it back on; tapping the worn one does nothing.
  Press(first->Btn);
  EXPECT_EQ(Skins().GetCurrentSkinID(BaseSkinType::Meat), 1);
  EXPECT_TRUE(Shown(&first->SelectTra->gameObject()));
  EXPECT_FALSE(Shown(&third->SelectTra->gameObject()));
  Press(first->Btn);
  // The total is two: one from the unlock and one from the tap that put skin 1 back on. The second
  // tap on skin 1 adds none, because it is already worn.
  EXPECT_EQ(changes.calls.size(), 2u);
}

TEST_F(SkinScreensTest, RefusedVideosAndTapsOnLockedSkinsChangeNothing) {
  // With this setting the advertisement is closed early, so the press runs its full course and
  // still leaves the count at 0.
  BootAds("delay=0.1,initdelay=0.1,video=1,auto=close,seed=3");
  SkinPanel* panel = OpenWardrobe();
  ASSERT_NE(panel, nullptr);
  SkinItem* second = panel->Row(BaseSkinType::Meat, 2);
  Press(second->ADButtonBtn);
  FinishAd();
  EXPECT_EQ(Skins().GetADNum(BaseSkinType::Meat, 2), 0);
  EXPECT_FALSE(Skins().GetSkinState(BaseSkinType::Meat, 2));
  EXPECT_EQ(second->ADScaleTmp->text(), "0 / 1");

  // One skin waits for its video and the other for the New Year event. Neither tap may change the
  // worn skin, which stays 1.
  Press(second->Btn);
  Press(panel->Row(BaseSkinType::Meat, 5)->Btn);
  EXPECT_EQ(Skins().GetCurrentSkinID(BaseSkinType::Meat), 1);
}

TEST_F(SkinScreensTest, AVideoFinishedAfterTheWardrobeClosedStillCountsAndWearsTheSkin) {
  BootAds("delay=0.1,initdelay=0.1,video=1,auto=watch,seed=3");
  SkinPanel* panel = OpenWardrobe();
  ASSERT_NE(panel, nullptr);
  Press(panel->HandBtn);
  Press(panel->Row(BaseSkinType::Hand, 2)->ADButtonBtn);
  Press(panel->Row(BaseSkinType::Hand, 2)->ADButtonBtn);  // a second tap while it plays is ignored
  UIRoot::Inst->Close<SkinPanel>(true);
  // Raised while the video is still running and the panel is already gone. The running video must
  // add to the model's current count, 1 + 1 = 2, which reaches the two needed and unlocks the
  // skin. A count remembered at the time of the tap would end at 1, and a second tap that was not
  // ignored could push it past 2.
  Skins().AddADNum(BaseSkinType::Hand, 2);  // one of two watched earlier
  FinishAd();
  EXPECT_EQ(UIRoot::Inst->Get<SkinPanel>(), nullptr);
  EXPECT_EQ(Skins().GetADNum(BaseSkinType::Hand, 2), 2);
  EXPECT_TRUE(Skins().GetSkinState(BaseSkinType::Hand, 2));
  EXPECT_EQ(Skins().GetCurrentSkinID(BaseSkinType::Hand), 2);
}

// ---- Free-skin offer -----------------------------------------------------------------------

TEST_F(SkinScreensTest, TheOfferOpensFromTheSkinsModelAndOneVideoUnlocksAndWearsTheSkin) {
  // The script answers the advertisements in order: the first is closed early and the second is
  // watched to the end.
  BootAds("delay=0.1,initdelay=0.1,video=1,script=close+watch,seed=3");
  SkinItemModel* offered = Skins().TryShowLockSkinPanel();
  ASSERT_NE(offered, nullptr);
  FreeSkinPanel* offer = UIRoot::Inst->Get<FreeSkinPanel>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(ContentErrors(), "");
  EXPECT_EQ(offer->SkinItem, offered);
  EXPECT_EQ(offer->IconImg->sprite(), offered->IconPath());
  EXPECT_EQ(offer->SkinNameTmp->text(), offered->Name());
  // Type and ID are copied out so that the model can still be asked about the skin once the offer
  // has closed itself.
  const BaseSkinType type = offered->SkinType();
  const int id = offered->ID();

  // Closed half-way: nothing is given and the offer stays.
  Press(offer->ADButtonBtn);
  FinishAd();
  EXPECT_FALSE(Skins().GetSkinState(type, id));
  // Compares the pointer as well, so the offer must have stayed open and not been closed and
  // opened anew.
  EXPECT_EQ(UIRoot::Inst->Get<FreeSkinPanel>(), offer);

  RunFor(0.5);  // the next advertisement loads
  Press(offer->ADButtonBtn);
  FinishAd();
  EXPECT_TRUE(Skins().GetSkinState(type, id));
  EXPECT_EQ(Skins().GetCurrentSkinID(type), id);
  EXPECT_EQ(UIRoot::Inst->Get<FreeSkinPanel>(), nullptr);
}

TEST_F(SkinScreensTest, TheOfferCanBeDeclinedAndItsCopyDoesNothing) {
  Skins().TryShowLockSkinPanel();
  FreeSkinPanel* offer = UIRoot::Inst->Get<FreeSkinPanel>();
  ASSERT_NE(offer, nullptr);
  // The item belongs to the skin model and not to the panel, so the pointer is still used after
  // the offer closes, and again to fill the copy.
  SkinItemModel* offered = offer->SkinItem;
  Press(offer->BackBtn);
  EXPECT_EQ(UIRoot::Inst->Get<FreeSkinPanel>(), nullptr);
  EXPECT_FALSE(offered->IsUnlock());

  FreeSkinPanel_Copy* copy = UIRoot::Inst->Add<FreeSkinPanel_Copy>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(ContentErrors(), "");
  copy->SetSkin(*offered);
  Press(copy->ADButtonBtn);
  Press(copy->BackBtn);
  // Neither button has an effect on the copy: after both presses the same panel is still open, and
  // the skin is still locked.
  EXPECT_EQ(UIRoot::Inst->Get<FreeSkinPanel_Copy>(), copy);
  EXPECT_FALSE(offered->IsUnlock());
}

// ---- Daily challenge -----------------------------------------------------------------------

class ChallengeScreensTest : public FeatureScreensTest {
 protected:
  DayChallengePanel* OpenDay() {
    DayChallengePanel* panel = UIRoot::Inst->Add<DayChallengePanel>();
    EXPECT_NE(panel, nullptr);
    EXPECT_EQ(ContentErrors(), "");
    return panel;
  }
  KingPanel* OpenKing() {
    KingPanel* panel = UIRoot::Inst->Add<KingPanel>();
    EXPECT_NE(panel, nullptr);
    EXPECT_EQ(ContentErrors(), "");
    return panel;
  }
  // Opens the home screen on first use and returns the same one afterwards. Tests call it before
  // they open a challenge panel, so that its bars exist when entering a level hides them.
  engine::GameObject& Home() {
    if (!UIRoot::Inst->Get<MainPanel>()) UIRoot::Inst->Add<MainPanel>();
    return UIRoot::Inst->Get<MainPanel>()->gameObject();
  }
};

TEST_F(ChallengeScreensTest, TheDailyStateShowsExactlyOneButtonAndUnknownStatesNone) {
  struct Case {
    int state;
    bool ad, enter, finish;
  };
  // State -1 offers the video, 0 the enter button and 1 the finished mark. The values 2 and -3 lie
  // on either side of that range and must show no button at all.
  for (const Case& c : std::vector<Case>{{-1, true, false, false}, {0, false, true, false}, {1, false, false, true},
                                         {2, false, false, false}, {-3, false, false, false}}) {
    SCOPED_TRACE("state " + std::to_string(c.state));
    World().SetDayLevelState(c.state);
    DayChallengePanel* panel = OpenDay();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Shown(panel->ADButtonBtn), c.ad);
    EXPECT_EQ(Shown(panel->EnterBtn), c.enter);
    EXPECT_EQ(Shown(panel->FinishBtn), c.finish);
    Press(panel->CloseBtn);
    EXPECT_EQ(UIRoot::Inst->Get<DayChallengePanel>(), nullptr);
    Step();
  }
}

TEST_F(ChallengeScreensTest, ThePassRateIsDrawnAnewOnEveryOpeningWithinTheDaysBounds) {
  ASSERT_TRUE(World().CurrentDayData.has_value());
  // Kept as a copy for the whole loop. The checks below read both Value[0] and Value[1], so
  // today's row has to carry two bounds in ascending order.
  const DayLevelData today = *World().CurrentDayData;
  const std::regex format(R"(实时通关率：<color=#fe0707>(\d+\.\d\d)%)");
  std::vector<std::string> seen;
  for (int i = 0; i < 6; ++i) {
    DayChallengePanel* panel = OpenDay();
    ASSERT_NE(panel, nullptr);
    std::smatch m;
    const std::string text = panel->InfoTmp->text();
    ASSERT_TRUE(std::regex_match(text, m, format)) << text;
    const double rate = std::stod(m[1]);
    // The text is rounded to two decimals, so it can differ from the drawn rate by up to half of
    // 0.01. A bound of 12.344, for example, may be shown as 12.34, just below it.
    EXPECT_GE(rate, today.Value[0] - 0.005);
    EXPECT_LE(rate, today.Value[1] + 0.005);
    seen.push_back(m[1]);
    UIRoot::Inst->Close<DayChallengePanel>(true);
    Step();
  }
  // Fails only when all six texts equal the first one. A single different value is enough, so an
  // occasional repeat does no harm.
  EXPECT_NE(std::count(seen.begin(), seen.end(), seen.front()), static_cast<long>(seen.size())) << "always " << seen.front();

  // A range given high to low is read low to high; a row with one bound shows that bound.
  const std::regex any(R"(实时通关率：<color=#fe0707>(\d+\.\d\d)%)");
  std::smatch m;
  // No tolerance is needed here: the bounds are whole numbers, so rounding a rate between them to
  // two decimals cannot take it below 20.00 or above 30.00.
  const std::string reversed = DayChallengePanel::PassRateText({.ID = 1, .MapID = 1, .Value = {30, 20}});
  ASSERT_TRUE(std::regex_match(reversed, m, any)) << reversed;
  EXPECT_GE(std::stod(m[1]), 20);
  EXPECT_LE(std::stod(m[1]), 30);
  EXPECT_EQ(DayChallengePanel::PassRateText({.ID = 1, .MapID = 1, .Value = {12.5f}}), "实时通关率：<color=#fe0707>12.50%");
}

TEST_F(ChallengeScreensTest, OneWatchedVideoOpensTodaysChallengeAndARefusedOneDoesNot) {
  BootAds("delay=0.1,initdelay=0.1,video=1,script=close+watch,seed=3");
  // Fresh records start with the challenge still closed, and the steps below rely on that.
  ASSERT_EQ(World().DayLevelState(), -1);
  DayChallengePanel* panel = OpenDay();
  ASSERT_NE(panel, nullptr);
  // The map has no captured picture: its card names the level.
  EXPECT_TRUE(Shown(panel->IconImg->gameObject().Find("LevelNum")));
  // The card takes the number from the day's row ID and not from its map, so ID 5 would read
  // "第5关".
  EXPECT_EQ(panel->IconImg->gameObject().Find("LevelNum")->GetComponent<engine::Text>()->text(),
            "第" + std::to_string(World().CurrentDayData->ID) + "关");

  Press(panel->ADButtonBtn);
  FinishAd();
  EXPECT_EQ(World().DayLevelState(), -1);
  EXPECT_TRUE(Shown(panel->ADButtonBtn));

  // The next advertisement needs time to load before the second press can play it.
  RunFor(0.5);
  Press(panel->ADButtonBtn);
  FinishAd();
  EXPECT_EQ(World().DayLevelState(), 0);
  EXPECT_FALSE(Shown(panel->ADButtonBtn));
  // The panel is not opened again here, so the swap of buttons must come from its own redraw when
  // the video's answer arrives.
  EXPECT_TRUE(Shown(panel->EnterBtn));
}

TEST_F(ChallengeScreensTest, EnteringTheDailyChallengeClosesItHidesTheHomeBarAndLoadsTheDailyLevel) {
  engine::GameObject& home = Home();
  World().SetDayLevelState(0);
  DayChallengePanel* panel = OpenDay();
  ASSERT_NE(panel, nullptr);
  Press(panel->EnterBtn);
  EXPECT_EQ(UIRoot::Inst->Get<DayChallengePanel>(), nullptr);
  EXPECT_FALSE(home.Find("Root/Middle")->activeSelf());
  EXPECT_FALSE(home.Find("Currency")->activeSelf());
  EXPECT_EQ(World().levelType, LevelType::Day);
  // Closing the panel and hiding the bars must be done by the time Press returns, while the scene
  // load is given two steps before it is checked.
  Step(2);
  EXPECT_EQ(scenesLoaded, std::vector<std::string>{"MainScene"});
  EXPECT_EQ(UIRoot::Inst->Get<MainPanel>(), UIRoot::Inst->GetPanel(UIRoot::kMainPanelName)) << "the home screen stays open";
}

// ---- King list -----------------------------------------------------------------------------

TEST_F(ChallengeScreensTest, TheKingListHasOneRowPerLevelWithItsNamePassRateMapAndState) {
  Player().EventNum["King4"] = 2;
  KingPanel* panel = OpenKing();
  ASSERT_NE(panel, nullptr);
  const auto& table = DataContral::ExcleData().m_KingLevelData;
  ASSERT_EQ(panel->KingItems.size(), table.size());
  ASSERT_GE(table.size(), 4u);
  EXPECT_FALSE(panel->KingItemImg->gameObject().activeSelf());
  for (size_t i = 0; i < table.size(); ++i) {
    const KingItem& row = *panel->KingItems[i];
    SCOPED_TRACE("king level " + std::to_string(table[i].ID));
    EXPECT_EQ(row.Data, table[i]);
    EXPECT_EQ(row.gameObject().GetSiblingIndex(), static_cast<int>(i) + 1);
    EXPECT_EQ(row.NameTmp->text(), table[i].Name.value_or(""));
    EXPECT_EQ(row.LevelInfoTmp->text(), KingItem::LevelInfoText(table[i].Value));
  }
  // Level 1 needs no video; level 4 needs three, two are watched.
  EXPECT_TRUE(Shown(panel->KingItems[0]->GoBtn));
  EXPECT_FALSE(Shown(panel->KingItems[0]->ADButtonBtn));
  EXPECT_FALSE(Shown(panel->KingItems[3]->GoBtn));
  EXPECT_TRUE(Shown(panel->KingItems[3]->ADButtonBtn));
  EXPECT_EQ(panel->KingItems[3]->ADScaleTmp->text(), "( 2 / 3 )");
  // Map 102 has its picture; the others show their card.
  const auto withPicture = std::find_if(table.begin(), table.end(), [](const KingLevelData& k) { return k.MapID == 102; });
  ASSERT_NE(withPicture, table.end());
  const KingItem& pictured = *panel->KingItems[static_cast<size_t>(withPicture - table.begin())];
  EXPECT_EQ(pictured.IconImg->sprite(), "LevelIcon/102");
  EXPECT_FALSE(Shown(pictured.IconImg->gameObject().Find("LevelNum")));
  EXPECT_EQ(panel->KingItems[0]->IconImg->gameObject().Find("LevelNum")->GetComponent<engine::Text>()->text(), "第1关");

  for (const auto& [value, text] : std::vector<std::pair<float, std::string>>{
           {42.5f, "通关率：42.5%"}, {3.7f, "通关率：3.7%"}, {40, "通关率：40%"}, {0, "通关率：0%"}, {12.25f, "通关率：12.25%"}})
    EXPECT_EQ(KingItem::LevelInfoText(value), text);
}

TEST_F(ChallengeScreensTest, WatchedVideosCountTowardsAKingLevelAndTheLastOneSwapsInTheGoButton) {
  BootAds("delay=0.1,initdelay=0.1,video=1,script=watch+close+watch,seed=3");
  KingPanel* panel = OpenKing();
  ASSERT_NE(panel, nullptr);
  KingItem& third = *panel->KingItems[2];  // needs two
  // Makes sure that the table still asks for two videos, since the counts 1, 1, 2 expected below
  // and the text "( 1 / 2 )" depend on it.
  ASSERT_EQ(third.Data.ADNum, 2);
  // Copied as a string because it is needed after the list has closed. The dereference requires
  // this level to have a key of its own in the table.
  const std::string key = *third.Data.SaveKey;

  Press(third.ADButtonBtn);
  FinishAd();
  EXPECT_EQ(Player().EventNum[key], 1);
  EXPECT_EQ(third.ADScaleTmp->text(), "( 1 / 2 )");

  RunFor(0.5);
  Press(third.ADButtonBtn);  // closed half-way
  FinishAd();
  EXPECT_EQ(Player().EventNum[key], 1);
  EXPECT_TRUE(Shown(third.ADButtonBtn));

  RunFor(0.5);
  Press(third.ADButtonBtn);
  FinishAd();
  EXPECT_EQ(Player().EventNum[key], 2);
  EXPECT_FALSE(Shown(third.ADButtonBtn));
  EXPECT_TRUE(Shown(third.GoBtn));

  // Open for good: the next opening of the list shows it open, and the counter was saved.
  UIRoot::Inst->Close<KingPanel>(true);
  Step();
  EXPECT_TRUE(Shown(OpenKing()->KingItems[2]->GoBtn));
  // Loads a separate record from the store, so the check covers what was written and not the live
  // player data.
  PlayerInfo saved = DataContral::Store().Load<PlayerInfo>();
  EXPECT_EQ(saved.EventNum[key], 2);
}

TEST_F(ChallengeScreensTest, GoPicksTheKingLevelClosesTheListHidesTheHomeBarAndLoadsTheLevel) {
  engine::GameObject& home = Home();
  KingPanel* panel = OpenKing();
  ASSERT_NE(panel, nullptr);
  // Copied before the press, because Go closes the list that the row belongs to.
  const KingLevelData first = panel->KingItems[0]->Data;
  Press(panel->KingItems[0]->GoBtn);
  EXPECT_EQ(UIRoot::Inst->Get<KingPanel>(), nullptr);
  ASSERT_TRUE(World().CurrentKingData.has_value());
  EXPECT_EQ(*World().CurrentKingData, first);
  EXPECT_EQ(World().levelType, LevelType::King);
  EXPECT_FALSE(home.Find("Root/Middle")->activeSelf());
  EXPECT_FALSE(home.Find("Currency")->activeSelf());
  Step(2);
  EXPECT_EQ(scenesLoaded, std::vector<std::string>{"MainScene"});
}

TEST_F(ChallengeScreensTest, AKingLevelWithoutItsOwnKeyCountsUnderItsId) {
  // A missing key and an empty one both fall back to "King" plus the ID, so level 7 counts under
  // "King7". Changing that form would detach the counters already saved under it.
  EXPECT_EQ(KingItem::CounterKey({.ID = 7, .SaveKey = std::nullopt}), "King7");
  EXPECT_EQ(KingItem::CounterKey({.ID = 7, .SaveKey = std::string()}), "King7");
  EXPECT_EQ(KingItem::CounterKey({.ID = 7, .SaveKey = std::string("Crown")}), "Crown");
}

// ---- Screenshots ---------------------------------------------------------------------------

// Each screen drawn at half the reference size by the software renderer, saved for a look.
class FeatureScreensRenderTest : public FeatureScreensTest {
 protected:
  static constexpr int kWidth = testing_support::OffscreenUI::kWidth, kHeight = testing_support::OffscreenUI::kHeight;

  // The base fixture is built first, so the renderer is attached to a running engine, and it is
  // detached before that fixture is torn down. Opening the offscreen surface is done once for the
  // whole suite.
  FeatureScreensRenderTest() { testing_support::OffscreenUI::Attach(); }
  ~FeatureScreensRenderTest() override { testing_support::OffscreenUI::Detach(); }

  static void SetUpTestSuite() { testing_support::OffscreenUI::Open(); }
  static void TearDownTestSuite() { testing_support::OffscreenUI::Close(); }

  // Lets the dialog settle, draws it over a kitchen-coloured backdrop and saves it.
  void Snapshot(const std::string& name) {
    // Checked before drawing, so a missing resource is reported by name and not just seen as a gap
    // in the picture.
    EXPECT_EQ(ContentErrors(), "");
    RunFor(1);
    const engine::Image image =
        testing_support::OffscreenUI::Render(engine::Color::FromHex(0xf3d9b1), "/tmp/" + name + ".png");
    // The picture is not compared with a reference. The test only requires that something was
    // drawn, and a later run writes to the same path under /tmp.
    ASSERT_FALSE(image.Empty());
  }

};

TEST_F(FeatureScreensRenderTest, Wardrobe) {
  BootAds("delay=0.1,initdelay=0.1,video=1,auto=watch,seed=3");
  // These values mix the row states in one picture: skin 2 is unlocked, skin 3 has lost its lock,
  // and skin 4 still has its lock with one video counted.
  World().Info.PlayNum = 7;
  Skins().AddADNum(BaseSkinType::Meat, 4);
  Skins().UnlockItem(BaseSkinType::Meat, 2);
  ASSERT_NE(UIRoot::Inst->Add<SkinPanel>(), nullptr);
  Snapshot("SkinPanel");
}

TEST_F(FeatureScreensRenderTest, FreeSkinOffer) {
  BootAds("delay=0.1,initdelay=0.1,video=1,auto=watch,seed=3");
  ASSERT_NE(UIRoot::Inst->Add<FreeSkinPanel>(), nullptr);
  // The skin is set directly instead of through TryShowLockSkinPanel, so the picture shows the
  // same skin whatever the model would have offered.
  UIRoot::Inst->Get<FreeSkinPanel>()->SetSkin(*Skins().GetItemModel(BaseSkinType::Pot, 2));
  Snapshot("FreeSkinPanel");
  // Closed first, so that the offer does not show up in the picture of its copy.
  UIRoot::Inst->Close<FreeSkinPanel>(true);
  ASSERT_NE(UIRoot::Inst->Add<FreeSkinPanel_Copy>(), nullptr);
  UIRoot::Inst->Get<FreeSkinPanel_Copy>()->SetSkin(*Skins().GetItemModel(BaseSkinType::Meat, 7));
  Snapshot("FreeSkinPanel_Copy");
}

TEST_F(FeatureScreensRenderTest, DailyChallenge) {
  BootAds("delay=0.1,initdelay=0.1,video=1,auto=watch,seed=3");
  ASSERT_NE(UIRoot::Inst->Add<DayChallengePanel>(), nullptr);
  Snapshot("DayChallengePanel");
}

TEST_F(FeatureScreensRenderTest, KingList) {
  BootAds("delay=0.1,initdelay=0.1,video=1,auto=watch,seed=3");
  // Level 3 needs two videos, so its row is drawn part-way, as "( 1 / 2 )".
  Player().EventNum["King3"] = 1;
  ASSERT_NE(UIRoot::Inst->Add<KingPanel>(), nullptr);
  Snapshot("KingPanel");
}

}  // namespace
}  // namespace game::feature_testing
