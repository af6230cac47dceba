// Items and attributes over the built item tables: values and prices by level, the stage
// advances, and level-ups that pay once, never with money the player lacks, and are on disk at
// once.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/config/AttributeTypeData.h"
#include "game/model/BaseItemModel.h"
#include "game/model/EvolveModel.h"
#include "game/persistence/PlayerInfo.h"
#include "game/persistence/RecordStore.h"
#include "game/persistence/WorldInfo.h"
#include "tests/game/model/ModelFixture.h"

namespace game::model_testing {
namespace {

class EvolveModelTest : public ModelFixture {
 protected:
  EvolveModelTest() { Start(); }

  EvolveModel& evolve() { return *world().Evolve; }
  BaseItemModel& item(int id) {
    BaseItemModel* found = evolve().GetItem(id);
    EXPECT_NE(found, nullptr) << id;
    return *found;
  }
  void SetBacon(int amount) { world().SetCurrency(CurrencyType::Coin, amount - bacon()); }
  WorldInfo StoredWorld() { return DataContral::Store().Load<PlayerInfo>().WorldInfos.at(0); }
};

TEST_F(EvolveModelTest, ItemsReadTheirValuesAndPricesFromTheTablesByLevel) {
  ASSERT_EQ(evolve().Items.size(), 4u);
  BaseItemModel& pan = item(101);
  EXPECT_EQ(pan.Name, "铁锅");
  EXPECT_EQ(pan.LV(), 0);
  EXPECT_EQ(pan.MaxLv(), 29);  // the last stage's cap, 30 levels counted from 0
  EXPECT_FLOAT_EQ(pan.Value(), 1.0f);
  EXPECT_FLOAT_EQ(pan.NextValue(), 1.05f);
  EXPECT_FLOAT_EQ(pan.Consume(), 200);
  EXPECT_FLOAT_EQ(evolve().Attribute(pan.Attribute()), 1.0f);

  // A stored level is read clamped into the item's range.
  worldInfo().EvolveInfo.ItemLV[101] = 99;
  EXPECT_TRUE(pan.IsMax());
  EXPECT_FLOAT_EQ(pan.Consume(), 0);
  EXPECT_FLOAT_EQ(pan.NextValue(), pan.Value());
  EXPECT_FALSE(pan.CanUp());
}

TEST_F(EvolveModelTest, TheLevelThatOpensANewStageIsAnAdvanceOnlyBaconPaysFor) {
  SetBacon(100000);
  BaseItemModel& pan = item(101);
  worldInfo().EvolveInfo.ItemLV[101] = 8;
  EXPECT_FALSE(pan.CanAdvanced());
  ASSERT_TRUE(pan.Upgrade(false));
  EXPECT_EQ(pan.LV(), 9);  // shown as Lv.10, the first stage's cap
  EXPECT_TRUE(pan.CanAdvanced());
  EXPECT_FALSE(pan.Upgrade(false));
  EXPECT_EQ(pan.LV(), 9);
  ASSERT_TRUE(pan.Upgrade(true));
  EXPECT_EQ(pan.LV(), 10);
  EXPECT_FALSE(pan.CanAdvanced());
  // The last cap is the maximum, not an advance.
  worldInfo().EvolveInfo.ItemLV[101] = 28;
  EXPECT_FALSE(pan.CanAdvanced());
}

TEST_F(EvolveModelTest, AnUpgradePaysItsPriceOnceAndNeverWithMoneyThePlayerLacks) {
  struct Case {
    const char* what;
    int bacon;
    int level;
    bool pay;
    bool upgraded;
    int baconAfter;
  };
  const Case cases[] = {
      {"enough", 500, 0, true, true, 300},
      {"exactly the price", 200, 0, true, true, 0},
      {"one short", 199, 0, true, false, 199},
      {"nothing at all", 0, 0, true, false, 0},
      {"at the maximum", 100000, 29, true, false, 100000},
      {"paid by an advertisement", 0, 3, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetBacon(c.bacon);
    worldInfo().EvolveInfo.ItemLV[101] = c.level;
    EventLog refreshed(Events::OnAttributeRefresh);
    BaseItemModel& pan = item(101);
    EXPECT_EQ(pan.Upgrade(c.pay), c.upgraded);
    EXPECT_EQ(bacon(), c.baconAfter);
    EXPECT_EQ(pan.LV(), c.upgraded ? c.level + 1 : c.level);
    EXPECT_EQ(refreshed.calls.size(), c.upgraded ? 1u : 0u);
    if (c.upgraded) {
      EXPECT_EQ(refreshed.Arg<AttributeType>(0, 0), AttributeType{101});
      // On disk at once: the price and the level together, as if the game were killed now.
      const WorldInfo stored = StoredWorld();
      EXPECT_EQ(stored.Currency.at(0), c.baconAfter);
      EXPECT_EQ(stored.EvolveInfo.ItemLV.at(101), c.level + 1);
      EXPECT_FLOAT_EQ(stored.EvolveInfo.Attribute.at(AttributeType{101}), pan.Value());
    }
  }
}

TEST_F(EvolveModelTest, BonusesAddUpOnlyOnBonusAttributesAndSurviveTheNextStart) {
  EventLog refreshed(Events::OnAttributeRefresh);
  EXPECT_TRUE(evolve().AddBonus(EvolveModel::kSpeedBonus, 0.03f));
  EXPECT_TRUE(evolve().AddBonus(EvolveModel::kSpeedBonus, 0.02f));
  EXPECT_FLOAT_EQ(EvolveModel::GetAttribute(EvolveModel::kSpeedBonus), 0.05f);
  EXPECT_EQ(refreshed.calls.size(), 2u);
  // An item's attribute follows its item only; a broken amount is refused.
  EXPECT_FALSE(evolve().AddBonus(AttributeType{101}, 0.5f));
  EXPECT_FALSE(evolve().AddBonus(EvolveModel::kEXPBonus, std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FLOAT_EQ(evolve().Attribute(AttributeType{101}), 1.0f);
  EXPECT_FLOAT_EQ(evolve().Attribute(EvolveModel::kEXPBonus), 0.0f);
  EXPECT_EQ(refreshed.calls.size(), 2u);

  Start();  // the next launch, over the same records
  EXPECT_FLOAT_EQ(EvolveModel::GetAttribute(EvolveModel::kSpeedBonus), 0.05f);
  ASSERT_NE(EvolveModel::GetAttributeData(EvolveModel::kSpeedBonus), nullptr);
  EXPECT_TRUE(EvolveModel::GetAttributeData(EvolveModel::kSpeedBonus)->IsScale);
  EXPECT_EQ(EvolveModel::GetAttributeData(AttributeType{999}), nullptr);
}

}  // namespace
}  // namespace game::model_testing
