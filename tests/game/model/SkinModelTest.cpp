/*
 * Checks the skin rules from first ownership through unlocking and selection to the free offer,
 * partly on the built tables and partly on short hand-made ones. A test plants stored values or a
 * table, calls Start, acts through skins() and then looks at the model, at the stored SkinInfo, or
 * at both. The two are compared because they may differ on purpose: the model reads a stored
 * selection within its range without correcting the record. Events and log lines are captured only
 * around the calls they belong to.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "game/persistence/SkinInfo.h"
#include "tests/game/model/ModelFixture.h"

namespace game {
namespace {

using model_testing::BuiltTables;
using model_testing::EventLog;

class SkinModelTest : public model_testing::ModelFixture {
 protected:
  // Gives the stored record itself, so a test can plant values before Start and afterwards see
  // exactly what the models wrote.
  SkinInfo& skinInfo() { return worldInfo().SkinInfo; }

  // Tables whose skins are only the given rows.
  static std::shared_ptr<GameConfigurations> WithSkins(std::vector<SkinData> skins) {
    // The built tables are copied before their skin rows are replaced, so other users of
    // BuiltTables() keep the full list. All other tables stay as built.
    auto tables = std::make_shared<GameConfigurations>(*BuiltTables());
    tables->m_SkinData = std::move(skins);
    return tables;
  }
};

TEST_F(SkinModelTest, FirstStartOwnsTheSkinsThatNeedNoAdvertisement) {
  Start();
  for (BaseSkinType type : {BaseSkinType::Meat, BaseSkinType::Pot, BaseSkinType::Hand}) {
    SCOPED_TRACE(std::string(*EnumName(type)));
    const auto& list = skins().SkinListDictionary.at(type);
    // With a single row the loop below would run zero times and check no locked skin, so at least
    // two are required.
    ASSERT_GE(list.size(), 2u);
    EXPECT_TRUE(list[0].IsUnlock());
    EXPECT_EQ(list[0].ID(), 1);
    for (size_t i = 1; i < list.size(); ++i) EXPECT_FALSE(list[i].IsUnlock()) << list[i].ID();
    EXPECT_EQ(skins().GetCurrentSkinID(type), 1);
    EXPECT_TRUE(skins().GetCurrentSkinModel(type)->IsSelect());
  }
  // Every skin of the table got its owned flag, in the stored form's key.
  EXPECT_EQ(skinInfo().SkinState.size(), DataContral::ExcleData().m_SkinData.size());
  // The key is the type's name followed by the ID, so Meat with ID 1 becomes Meat1.
  EXPECT_TRUE(skinInfo().SkinState.at("Meat1"));
  EXPECT_FALSE(skinInfo().SkinState.at("Pot2"));
}

TEST_F(SkinModelTest, AdvertisementsUnlockASkinAtItsCount) {
  // Row 1 needs no advertisement and row 2 needs three. Row 3 needs none either but is a New Year
  // skin, which shows that a count of 0 alone does not make a skin owned.
  Start(WithSkins({{.ID = 1, .SkinType = BaseSkinType::Meat, .ADTime = 0},
                   {.ID = 2, .SkinType = BaseSkinType::Meat, .ADTime = 3},
                   {.ID = 3, .SkinType = BaseSkinType::Meat, .UnlockType = SkinUnlockType::NewYear, .ADTime = 0}}));
  // The pointer is kept across the AddADNum calls, so the item has to show the new counts without
  // being fetched again.
  SkinItemModel* second = skins().GetItemModel(BaseSkinType::Meat, 2);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(skins().GetItemModel(BaseSkinType::Meat, 1)->IsUnlock());
  EXPECT_FALSE(skins().GetItemModel(BaseSkinType::Meat, 3)->IsUnlock());  // New Year skins are won, not free
  EXPECT_FALSE(second->IsUnlock());
  EXPECT_EQ(second->UseADNum(), 0);
  EXPECT_EQ(second->RemainADNum(), 3);

  // Of the three advertisements needed, two leave 3 - 2 = 1 and the skin locked. The third call
  // unlocks it, exactly at the count and not one later.
  skins().AddADNum(BaseSkinType::Meat, 2);
  skins().AddADNum(BaseSkinType::Meat, 2);
  EXPECT_FALSE(second->IsUnlock());
  EXPECT_EQ(second->RemainADNum(), 1);
  skins().AddADNum(BaseSkinType::Meat, 2);
  EXPECT_TRUE(second->IsUnlock());
  EXPECT_EQ(skinInfo().SkinADNum.at("Meat2"), 3);

  // A skin the table does not have is counted but never owned.
  engine::LogCapture log;
  skins().AddADNum(BaseSkinType::Pot, 9);
  EXPECT_EQ(skinInfo().SkinADNum.at("Pot9"), 1);
  EXPECT_FALSE(skins().GetSkinState(BaseSkinType::Pot, 9));
  EXPECT_TRUE(log.Contains("SkinModel.AddADNum: no skin Pot9 in the configuration"));
}

TEST_F(SkinModelTest, LaterStartsKeepTheStoredOwnership) {
  Start(WithSkins({{.ID = 1, .SkinType = BaseSkinType::Pot, .ADTime = 0}}));
  skins().UnlockItem(BaseSkinType::Pot, 1);
  // A skin added to the table later starts not owned, although it needs no advertisement.
  Start(WithSkins({{.ID = 1, .SkinType = BaseSkinType::Pot, .ADTime = 0}, {.ID = 2, .SkinType = BaseSkinType::Pot, .ADTime = 0}}));
  EXPECT_TRUE(skins().GetSkinState(BaseSkinType::Pot, 1));
  EXPECT_FALSE(skins().GetSkinState(BaseSkinType::Pot, 2));
}

TEST_F(SkinModelTest, SelectionIsAnnouncedOnlyWhenItChanges) {
  Start();
  // Opened after Start, so that only the selections below are recorded.
  EventLog changed(Events::OnSkinChange);
  skins().Select(BaseSkinType::Meat, 2);
  skins().Select(BaseSkinType::Meat, 2);
  ASSERT_EQ(changed.calls.size(), 1u);
  EXPECT_EQ(changed.Arg<BaseSkinType>(0, 0), BaseSkinType::Meat);
  EXPECT_EQ(skins().GetCurrentSkinID(BaseSkinType::Meat), 2);
  EXPECT_TRUE(skins().GetItemModel(BaseSkinType::Meat, 2)->IsSelect());
  EXPECT_FALSE(skins().GetItemModel(BaseSkinType::Meat, 1)->IsSelect());
  skins().Select(BaseSkinType::Hand, 1);  // already worn (the missing entry reads 1)
  EXPECT_EQ(changed.calls.size(), 1u);
}

TEST_F(SkinModelTest, StoredSelectionsReadWithinTheTypesSkins) {
  // The pots are counted instead of written as a number, so the test survives a longer table. A
  // comparison adds 1 for a Pot row and 0 for another.
  const int pots = [] {
    int n = 0;
    for (const SkinData& row : BuiltTables()->m_SkinData) n += row.SkinType == BaseSkinType::Pot;
    return n;
  }();
  // Two past the end must read as the last pot, and -3 as the first hand skin. The checks use the
  // count as the last pot's ID, so the built table has to number its last pot with the number of
  // pots.
  skinInfo().CurrentSkinID[BaseSkinType::Pot] = pots + 2;
  skinInfo().CurrentSkinID[BaseSkinType::Hand] = -3;
  Start();
  EXPECT_EQ(skins().GetCurrentSkinID(BaseSkinType::Pot), pots);
  EXPECT_EQ(skins().GetCurrentSkinModel(BaseSkinType::Pot)->ID(), pots);
  EXPECT_EQ(skins().GetCurrentSkinID(BaseSkinType::Hand), 1);
  EXPECT_EQ(skinInfo().CurrentSkinID.at(BaseSkinType::Pot), pots + 2);  // reading does not rewrite
  EXPECT_EQ(skins().GetCurrentSkinID(BaseSkinType::Meat), 1);
  // Nothing was stored for Meat, yet its entry now holds 1: a missing selection gets filled in,
  // while one out of range stays as it was.
  EXPECT_EQ(skinInfo().CurrentSkinID.at(BaseSkinType::Meat), 1);
}

TEST_F(SkinModelTest, FreeSkinOfferPicksAnUnownedLevelSkin) {
  std::vector<SkinItemModel*> offered;
  // Records what would be shown. The panel call and the returned pointer are checked separately,
  // so sixty offers must also mean sixty calls here.
  SkinModel::ShowFreeSkinPanel = [&](SkinItemModel& skin) { offered.push_back(&skin); };
  Start();
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    SkinItemModel* offer = skins().TryShowLockSkinPanel();
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->IsUnlock());
    EXPECT_EQ(offer->UnlockType(), SkinUnlockType::Level);
    seen.insert(SkinModel::SkinKey(offer->SkinType(), offer->ID()));
  }
  EXPECT_EQ(offered.size(), 60u);
  // Needs at least four Level skins that are not owned in the built tables. The many tries keep a
  // varying pick from failing here by chance.
  EXPECT_GT(seen.size(), 3u);  // spread over the candidates, not always the first

  // With every Level skin owned the offer never opens, whatever New Year skins are left.
  for (auto& [type, list] : skins().SkinListDictionary)
    for (SkinItemModel& skin : list)
      if (skin.UnlockType() == SkinUnlockType::Level) skins().UnlockItem(type, skin.ID());
  offered.clear();
  EXPECT_EQ(skins().TryShowLockSkinPanel(), nullptr);
  EXPECT_TRUE(offered.empty());
}

TEST_F(SkinModelTest, ItemViews) {
  // The two Meat rows are kept apart by a Pot and a Hand row, so the model has to gather them by
  // type. Only the first row has an image name.
  Start(WithSkins({{.ID = 1, .Name = "经典培根", .SkinType = BaseSkinType::Meat, .ImageName = "meat_01", .UnlockTime = 2},
                   {.ID = 3, .SkinType = BaseSkinType::Pot},
                   {.ID = 12, .SkinType = BaseSkinType::Hand},
                   {.ID = 2, .SkinType = BaseSkinType::Meat, .UnlockType = SkinUnlockType::NewYear}}));
  SkinItemModel* meat = skins().GetItemModel(BaseSkinType::Meat, 1);
  EXPECT_EQ(meat->Name(), "经典培根");
  EXPECT_EQ(meat->IconPath(), "Icon/Skin/Skin_Bacon_icon_meat_01");
  // Without an image name the icon is named by the ID behind one 0. It is not padded to a width: 3
  // gives 03, but 12 gives 012.
  EXPECT_EQ(skins().GetItemModel(BaseSkinType::Pot, 3)->IconPath(), "Icon/Skin/Skin_Pan_icon_03");
  EXPECT_EQ(skins().GetItemModel(BaseSkinType::Hand, 12)->IconPath(), "Icon/Skin/Skin_Hand_icon_012");

  // Level skins are gated by the world's finished games, New Year skins never.
  EXPECT_FALSE(meat->IsCanUnlock());
  EXPECT_EQ(meat->RemainTime(), 2);
  // UnlockTime is 2, so the two finished games take the remaining number from 2 to 0 and open the
  // gate.
  world().AddPlayNum();
  world().AddPlayNum();
  EXPECT_TRUE(meat->IsCanUnlock());
  EXPECT_EQ(meat->RemainTime(), 0);
  EXPECT_FALSE(skins().GetItemModel(BaseSkinType::Meat, 2)->IsCanUnlock());

  // Lists keep table order within each type.
  const auto& meats = skins().SkinListDictionary.at(BaseSkinType::Meat);
  ASSERT_EQ(meats.size(), 2u);
  EXPECT_EQ(meats[0].ID(), 1);
  EXPECT_EQ(meats[1].ID(), 2);
}

TEST_F(SkinModelTest, ADuplicateSkinRowKeepsTheFirst) {
  engine::LogCapture log;
  // The rows differ only in ADTime, so the needed number tells which one was kept: 0 for the
  // first, 4 for the second.
  Start(WithSkins({{.ID = 1, .SkinType = BaseSkinType::Meat, .ADTime = 0}, {.ID = 1, .SkinType = BaseSkinType::Meat, .ADTime = 4}}));
  EXPECT_EQ(skins().SkinCount(BaseSkinType::Meat), 1);
  EXPECT_EQ(skins().GetItemModel(BaseSkinType::Meat, 1)->NeedADNum(), 0);
  EXPECT_TRUE(log.Contains("SkinModel.Init: skin Meat1 is listed twice; the first row is kept"));
}

}  // namespace
}  // namespace game
