// The slot machine and its box reward, and the item and attribute screens, over the game's own
// layouts and tables: what they draw, what they pay, and that the saved records agree with
// what was paid the moment it is paid.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ads/SDKManager.h"
#include "game/level/BaseGameControl.h"
#include "game/model/BaseItemModel.h"
#include "game/model/EvolveModel.h"
#include "game/persistence/WorldInfo.h"
#include "game/screens/features/AttributePanel.h"
#include "game/screens/features/AttributeUI.h"
#include "game/screens/features/BaseAttributeItem.h"
#include "game/screens/features/BaseItemCom.h"
#include "game/screens/features/BoxReward.h"
#include "game/screens/features/BoxRewardPanel.h"
#include "game/screens/features/LaBaBoxPanel.h"
#include "game/screens/features/SlotAndItemScreens.h"
#include "game/util/CommonExtension.h"
#include "game/ui/widgets/LongPressButton.h"
#include "tests/game/screens/SystemScreensFixture.h"
#include "tests/support/SimulatedAds.h"

namespace game::system_screens_testing {
namespace {

class SlotAndItemScreensTest : public SystemScreensFixture {
 protected:
  SlotAndItemScreensTest() { RegisterSlotAndItemScreens(engine_->registry()); }
  ~SlotAndItemScreensTest() override { engine::Time::SetTimeScale(1); }

  // The simulated ad service; advertisements are ready when this returns.
  void BootAds(const std::string& settings) {
    ASSERT_TRUE(testing_support::StartAdsFacade(*engine_, settings));
    StepSeconds(0.5);
    ASSERT_TRUE(SDKManager::Inst->IsRewardADReady());
  }

  void SetBacon(int amount) { world().SetCurrency(CurrencyType::Coin, amount - bacon()); }
  WorldInfo StoredWorld() { return StoredPlayer().WorldInfos.at(0); }
  static bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
  static bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
  static std::string TextOf(const engine::Text* t) { return t ? t->text() : "<none>"; }
};

// ---- Slot machine --------------------------------------------------------------------------

TEST(LaBaBoxPanelSteps, ALightRunsAtOneStepPerTwentiethAndSlowsOverItsLastFifteenSteps) {
  // A ring of 8: 24 steps, 9 at 0.05 s, then 0.05, 0.06, ... 0.15 and 0.15 to the end.
  std::vector<float> waits;
  for (int i = 0; i < 24; ++i) waits.push_back(LaBaBoxPanel::StepWait(i, 24));
  const std::vector<float> expected = {0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.06f, 0.07f,
                                       0.08f, 0.09f, 0.10f, 0.11f, 0.12f, 0.13f, 0.14f, 0.15f, 0.15f, 0.15f, 0.15f, 0.15f};
  ASSERT_EQ(waits.size(), expected.size());
  for (size_t i = 0; i < waits.size(); ++i) EXPECT_NEAR(waits[i], expected[i], 1e-5) << "step " << i;
}

TEST(BoxRewardTexts, EveryKindHasItsNameAmountAndIcon) {
  struct Case {
    BoxReward reward;
    const char* name;
    const char* value;
    const char* icon;
    float iconSize;
  };
  const Case cases[] = {
      {BoxReward(BoxRewardType::Speed, 0.05f), "速度", "+5%", "Icon/Attribute/AddMoveSpeedScale", 1},
      {BoxReward(BoxRewardType::EXP, 0.031f), "经验", "+3%", "Icon/Attribute/AddEXPScale", 1},
      {BoxReward(BoxRewardType::GameTime, 4), "时间", "+4", "Icon/Attribute/GameTime", 1},
      {BoxReward(BoxRewardType::Coin, 250), "金币", "+250", "Icon/Attribute/Coin", 0.7f},
      {BoxReward(static_cast<BoxRewardType>(9), 3), "", "", "", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.reward.Name(), c.name);
    EXPECT_EQ(c.reward.ValueStr(), c.value);
    EXPECT_EQ(c.reward.Icon(), c.icon);
    EXPECT_FLOAT_EQ(c.reward.IconSize(), c.iconSize);
  }
}

TEST_F(SlotAndItemScreensTest, TheRingHoldsOnlyRewardsPayableHereAndThreeDistinctPicks) {
  LaBaBoxPanel* machine = root_->Add<LaBaBoxPanel>();
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(ContentErrors(), "");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);  // the game is frozen under the machine
  ASSERT_EQ(machine->BoxRewardList.size(), 12u);
  for (const BoxReward& reward : machine->BoxRewardList) {
    // No level runs: time cannot be paid, so it is never drawn.
    EXPECT_NE(reward.RewardType, BoxRewardType::GameTime);
    if (reward.RewardType == BoxRewardType::Coin) {
      EXPECT_GE(reward.Value, 100);
      EXPECT_LE(reward.Value, 299);
    } else {
      EXPECT_GE(reward.Value, 0.01f);
      EXPECT_LE(reward.Value, 0.06f);
    }
  }
  ASSERT_EQ(machine->SelectIndexs.size(), 3u);
  EXPECT_EQ(std::set<int>(machine->SelectIndexs.begin(), machine->SelectIndexs.end()).size(), 3u);
  EXPECT_FALSE(BoxReward(BoxRewardType::GameTime, 3).GetReward(1));
}

TEST_F(SlotAndItemScreensTest, OneSpinMarksThreePicksOpensTheBoxAndRefusingPaysTheFreePickOnly) {
  SetBacon(10);
  LaBaBoxPanel* machine = root_->Add<LaBaBoxPanel>();
  ASSERT_NE(machine, nullptr);
  for (size_t i = 0; i < machine->BoxRewardList.size(); ++i)
    machine->BoxRewardList[i] = BoxReward(BoxRewardType::Coin, 100.0f + static_cast<float>(i));
  const std::vector<int> picks = machine->SelectIndexs;

  // Two taps in one frame spin once.
  machine->StartBtnCB();
  machine->StartBtnCB();
  Step();
  EXPECT_FALSE(Shown(machine->StartBtn));
  // Three lights of 36 steps (2.75 s each) start a second apart; the box opens a second after
  // the last one stops, all in real time while the game stands still.
  StepSeconds(5.5);
  EXPECT_EQ(root_->Get<BoxRewardPanel>(), nullptr);
  for (int pick : picks) {
    engine::GameObject* item = machine->ListTra->GetChild(pick);
    EXPECT_EQ(Shown(item->GetChild(2)), pick == picks[0]);
    EXPECT_EQ(Shown(item->GetChild(3)), pick != picks[0]);
  }
  StepSeconds(1.5);
  BoxRewardPanel* box = root_->Get<BoxRewardPanel>();
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->Rewards.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(box->Rewards[i].Value, 100.0f + static_cast<float>(picks[i]));
  EXPECT_TRUE(Shown(box->NoBtn));
  EXPECT_TRUE(Shown(box->ADButtonBtn));
  EXPECT_EQ(TextOf(CommonExtension::Find<engine::Text>(*box->ListTra->GetChild(0), "Value")),
            "+" + std::to_string(100 + picks[0]));

  // Two taps in one frame: the second lands on a closing screen and pays nothing more.
  engine::Button* no = ButtonAt(*box, "Root/No");
  no->Press();
  no->Press();
  Step();
  EXPECT_EQ(root_->Get<BoxRewardPanel>(), nullptr);
  EXPECT_EQ(root_->Get<LaBaBoxPanel>(), nullptr);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(bacon(), 110 + picks[0]);
  EXPECT_EQ(StoredWorld().Currency.at(0), 110 + picks[0]);
}

TEST_F(SlotAndItemScreensTest, TheAdvertisementPaysAllThreePicksAndARefusedOneLeavesTheChoiceOpen) {
  BootAds("delay=0.1,initdelay=0.1,video=1,script=close+watch,seed=3");
  SetBacon(0);
  BoxRewardPanel* box = root_->Add<BoxRewardPanel>();
  ASSERT_NE(box, nullptr);
  box->Init({BoxReward(BoxRewardType::Speed, 0.04f), BoxReward(BoxRewardType::Coin, 150), BoxReward(BoxRewardType::EXP, 0.02f)});
  StepSeconds(1.2);
  ASSERT_TRUE(Shown(box->ADButtonBtn));

  box->ADButtonBtnCB();
  StepSeconds(1.5);
  EXPECT_EQ(root_->Get<BoxRewardPanel>(), box);
  EXPECT_TRUE(Shown(box->NoBtn));
  EXPECT_EQ(bacon(), 0);

  StepSeconds(0.5);
  box->ADButtonBtnCB();
  StepSeconds(1.5);
  EXPECT_EQ(root_->Get<BoxRewardPanel>(), nullptr);
  EXPECT_EQ(bacon(), 150);
  EXPECT_FLOAT_EQ(EvolveModel::GetAttribute(EvolveModel::kSpeedBonus), 0.04f);
  EXPECT_FLOAT_EQ(EvolveModel::GetAttribute(EvolveModel::kEXPBonus), 0.02f);
  const WorldInfo stored = StoredWorld();
  EXPECT_EQ(stored.Currency.at(0), 150);
  EXPECT_FLOAT_EQ(stored.EvolveInfo.Attribute.at(EvolveModel::kSpeedBonus), 0.04f);
  EXPECT_FLOAT_EQ(stored.EvolveInfo.Attribute.at(EvolveModel::kEXPBonus), 0.02f);
}

TEST_F(SlotAndItemScreensTest, TimeIsDrawnAndPaidOnlyWhileALevelRuns) {
  engine::GameObject* levelObject = engine::GameObject::Create("Level");
  auto* level = levelObject->AddComponent<BaseGameControl>();
  ASSERT_EQ(BaseGameControl::Inst, level);
  EXPECT_FALSE(BoxReward::CanPay(BoxRewardType::GameTime));
  level->IsStartGame = true;
  level->GameTime = 12;
  EXPECT_TRUE(BoxReward::CanPay(BoxRewardType::GameTime));
  EXPECT_TRUE(BoxReward(BoxRewardType::GameTime, 5).GetReward(1));
  EXPECT_EQ(level->GameTime, 7);
  // Never below zero.
  EXPECT_TRUE(BoxReward(BoxRewardType::GameTime, 5).GetReward(2));
  EXPECT_EQ(level->GameTime, 0);
  engine::GameObject::DestroyImmediate(levelObject);
}

// ---- Item rows and attribute labels --------------------------------------------------------

class ItemScreensTest : public SlotAndItemScreensTest {
 protected:
  AttributePanel* Open() {
    AttributePanel* panel = root_->Add<AttributePanel>();
    EXPECT_NE(panel, nullptr);
    EXPECT_EQ(ContentErrors(), "");
    return panel;
  }
  static BaseItemCom* Row(AttributePanel& panel, int item) {
    std::vector<BaseItemCom*> rows;
    panel.gameObject().GetComponentsInChildren(rows, true);
    for (BaseItemCom* row : rows)
      if (row->Item == item) return row;
    ADD_FAILURE() << "no row for item " << item;
    return nullptr;
  }
};

TEST_F(ItemScreensTest, ARowShowsItsItemAndPaysForEachLevelOnceWhileTheMoneyLasts) {
  std::vector<SDKManager::TextParams> upgrades;
  SDKChannels channels;
  channels.AnalyticsSink = [&](const std::string& name, const SDKManager::TextParams& params) {
    if (name == "upgrade") upgrades.push_back(params);
  };
  SDKManager::Channels = &channels;
  engine::GameObject::Create("SDKManager")->AddComponent<SDKManager>();
  SetBacon(500);  // the first two levels cost 200 and 300
  AttributePanel* panel = Open();
  BaseItemCom* row = Row(*panel, 101);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(TextOf(row->NameTmp), "铁锅");
  EXPECT_EQ(TextOf(row->LvTmp), "Lv.1");
  EXPECT_EQ(TextOf(row->ConsumeTmp), "200");
  EXPECT_EQ(TextOf(row->ValueTmp), "抛力 100.0% → <color=#17a100>105.0</color>%");
  EXPECT_TRUE(row->Btn->interactable());
  EXPECT_FALSE(Shown(row->ADButtonBtn));

  // Held down, the button keeps clicking: three clicks, money for two levels.
  for (int i = 0; i < 3; ++i) row->Btn->Press();
  Step();
  EXPECT_EQ(bacon(), 0);
  EXPECT_EQ(TextOf(row->LvTmp), "Lv.3");
  EXPECT_FALSE(row->Btn->interactable());
  ASSERT_EQ(upgrades.size(), 2u);
  EXPECT_EQ(upgrades[1].at("number4"), "2");
  EXPECT_EQ(upgrades[1].at("type"), "size");
  const WorldInfo stored = StoredWorld();
  EXPECT_EQ(stored.Currency.at(0), 0);
  EXPECT_EQ(stored.EvolveInfo.ItemLV.at(101), 2);

  // The attribute label followed the level-ups.
  auto* label = CommonExtension::Find<engine::Text>(panel->gameObject(), "Root/BaseInfo/AttributeUI/Value");
  EXPECT_EQ(TextOf(label), "110%");

  // A redraw for another item leaves the row alone.
  row->LvTmp->SetText("untouched");
  const EvtArgs other{std::any(102)};
  row->RefreshUI(&other);
  EXPECT_EQ(TextOf(row->LvTmp), "untouched");
}

TEST_F(ItemScreensTest, AtTheMaximumTheRowShowsMaxAndOffersNoPriceNoUpgradeAndNoAdvertisement) {
  worldInfo().EvolveInfo.ItemLV[102] = 29;
  SetBacon(100000);
  BaseItemCom* row = Row(*Open(), 102);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(Shown(row->MaxTmp));
  EXPECT_FALSE(Shown(row->ConsumeTmp));
  EXPECT_FALSE(Shown(row->ADButtonBtn));
  EXPECT_FALSE(row->Btn->interactable());
  EXPECT_EQ(TextOf(row->LvTmp), "Lv.30");
  row->AddLV(true);
  EXPECT_EQ(bacon(), 100000);
}

TEST_F(ItemScreensTest, AnAdvertisementPaysOneLevelThenItsButtonRestsThirtySecondsOfGameTime) {
  BootAds("delay=0.1,initdelay=0.1,video=1,auto=watch,seed=3");
  SetBacon(0);
  AttributePanel* panel = Open();
  BaseItemCom* row = Row(*panel, 101);
  BaseItemCom* apron = Row(*panel, 103);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(apron, nullptr);
  Step();
  EXPECT_TRUE(Shown(row->ADButtonBtn));
  EXPECT_FALSE(Shown(apron->ADButtonBtn));  // the apron takes no advertisement

  row->ADButtonCB();
  StepSeconds(1.5);
  EXPECT_EQ(world().Evolve->GetItem(101)->LV(), 1);
  EXPECT_EQ(bacon(), 0);
  EXPECT_EQ(StoredWorld().EvolveInfo.ItemLV.at(101), 1);
  EXPECT_FALSE(Shown(row->ADButtonBtn));
  StepSeconds(28);
  EXPECT_FALSE(Shown(row->ADButtonBtn));  // still out of reach, but resting
  StepSeconds(2);
  EXPECT_TRUE(Shown(row->ADButtonBtn));
}

TEST(AttributeTexts, FactorsShowWholePercentagesAndAmountsUpToTwoDecimalsBonusesASign) {
  AttributeTypeData factor;
  factor.IsScale = true;
  AttributeTypeData amount;
  struct Case {
    const AttributeTypeData& data;
    float value;
    const char* label;
    const char* bonus;
  };
  const Case cases[] = {
      {factor, 1.05f, "105%", "+105%"},
      {factor, 0.054f, "5%", "+5%"},
      {amount, 34, "34", "+34"},
      {amount, 2.456f, "2.46", "+2.46"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AttributeUI::ValueText(c.data, c.value), c.label);
    EXPECT_EQ(BaseAttributeItem::BonusText(c.data, c.value), c.bonus);
  }
}

TEST_F(ItemScreensTest, BonusLabelsFollowWhatTheSlotMachinePays) {
  AttributePanel* panel = Open();
  auto* speed = CommonExtension::Find<engine::Text>(panel->gameObject(), "Root/Bonus/Speed/Value");
  EXPECT_EQ(TextOf(speed), "+0%");
  EXPECT_TRUE(BoxReward(BoxRewardType::Speed, 0.05f).GetReward(1));
  EXPECT_EQ(TextOf(speed), "+5%");
}

}  // namespace
}  // namespace game::system_screens_testing
