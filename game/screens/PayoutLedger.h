#pragma once
// The payouts a screen has promised and not credited yet: the amounts whose icons are still
// flying into the currency bar. Each payout is credited exactly once, by whichever comes first:
// its icons landing, or the screen they fly on going away (closed, hidden, the game quitting),
// so an earned reward is never lost with the screen and never paid twice.
//
// A keyed reward (a ladder entry, a task, a sign-in day) carries what marks it taken; that runs
// in the same step as the credit, so a save holds both or neither. Until then Owes(key) is true,
// which is how its screen tells that it cannot be collected again meanwhile.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CurrencyType.h"

namespace game {

class PayoutLedger {
 public:
  using Id = std::uint64_t;

  // Promises `num` of `type`; `key` and `onCredit` only for keyed rewards. Ids start at 1.
  Id Add(CurrencyType type, double num, std::string key = {}, std::function<void()> onCredit = nullptr);
  // Credits payout `id` to the world (and runs its onCredit) if it is still owed; false when it
  // was credited already.
  bool Credit(Id id);
  // Credits everything still owed, oldest first.
  void CreditAll();

  bool empty() const { return payouts_.empty(); }
  // The amount of `type` promised and not credited yet.
  double Pending(CurrencyType type) const;
  // Whether the keyed reward `key` is on its way (credited soon). False for an empty key.
  bool Owes(std::string_view key) const;

 private:
  struct Payout {
    Id id = 0;
    CurrencyType type = CurrencyType::Coin;
    double num = 0;
    std::string key;
    std::function<void()> onCredit;
  };

  std::vector<Payout> payouts_;
  Id lastId_ = 0;
};

}  // namespace game
