// The ledger of payouts in flight: each is credited once with its flag, whatever closes first.
#include "game/screens/PayoutLedger.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/model/ModelFixture.h"

namespace game {
namespace {

class PayoutLedgerTest : public model_testing::ModelFixture {
 protected:
  PayoutLedgerTest() { Start(); }
};

TEST_F(PayoutLedgerTest, AKeyedPayoutIsOwedUntilItsCreditWhichSetsItsFlagOnce) {
  PayoutLedger ledger;
  const int before = bacon();
  int flags = 0;
  const auto id = ledger.Add(CurrencyType::Coin, 20, "ShareReward1", [&] { ++flags; });
  ledger.Add(CurrencyType::Diamond, 5);
  EXPECT_TRUE(ledger.Owes("ShareReward1"));
  EXPECT_FALSE(ledger.Owes(""));
  EXPECT_EQ(ledger.Pending(CurrencyType::Coin), 20);
  EXPECT_EQ(bacon(), before);

  EXPECT_TRUE(ledger.Credit(id));
  EXPECT_EQ(bacon(), before + 20);
  EXPECT_EQ(flags, 1);
  EXPECT_FALSE(ledger.Owes("ShareReward1"));
  EXPECT_FALSE(ledger.Credit(id)) << "the icons landing after the screen closed pay nothing more";
  ledger.CreditAll();
  EXPECT_EQ(bacon(), before + 20);
  EXPECT_EQ(flags, 1);
  EXPECT_TRUE(ledger.empty());
}

// A credit raises the currency event, whose listeners may close the home screen, which credits
// what is left: nothing may be paid twice meanwhile.
TEST_F(PayoutLedgerTest, ACreditThatLeadsToCreditingEverythingPaysEachPayoutOnce) {
  PayoutLedger ledger;
  const int before = bacon();
  std::vector<int> credited;
  ledger.Add(CurrencyType::Coin, 1, "a", [&] {
    credited.push_back(1);
    ledger.CreditAll();
  });
  ledger.Add(CurrencyType::Coin, 2, "b", [&] { credited.push_back(2); });
  ledger.CreditAll();
  EXPECT_EQ(credited, (std::vector<int>{1, 2}));
  EXPECT_EQ(bacon(), before + 3);
  EXPECT_TRUE(ledger.empty());
}

// Without a world nothing can be credited: the flag stays unset, so the reward is not marked
// taken without its money and can be collected again.
TEST_F(PayoutLedgerTest, WithoutAWorldAPayoutIsDroppedWithoutItsFlag) {
  PayoutLedger ledger;
  bool flagged = false;
  const auto id = ledger.Add(CurrencyType::Coin, 20, "ShareReward1", [&] { flagged = true; });
  DestroyModels();
  EXPECT_TRUE(ledger.Credit(id));
  EXPECT_FALSE(flagged);
  EXPECT_FALSE(ledger.Owes("ShareReward1"));
}

}  // namespace
}  // namespace game
