#include "game/screens/PayoutLedger.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"

namespace game {

PayoutLedger::Id PayoutLedger::Add(CurrencyType type, double num, std::string key, std::function<void()> onCredit) {
  payouts_.push_back({++lastId_, type, num, std::move(key), std::move(onCredit)});
  return lastId_;
}

bool PayoutLedger::Credit(Id id) {
  const auto it = std::find_if(payouts_.begin(), payouts_.end(), [id](const Payout& p) { return p.id == id; });
  if (it == payouts_.end()) return false;
  // Out of the ledger before anything runs: a credit that leads to another never pays this twice.
  const Payout payout = std::move(*it);
  payouts_.erase(it);
  if (WorldModel* world = DataContral::CurrentWorld()) {
    world->SetCurrency(payout.type, static_cast<float>(payout.num));
    if (payout.onCredit) payout.onCredit();
  } else {
    engine::Log::Error("MainPanel: no world model; a payout of " + std::to_string(payout.num) + " was not credited");
  }
  return true;
}

void PayoutLedger::CreditAll() {
  while (!payouts_.empty()) Credit(payouts_.front().id);
}

double PayoutLedger::Pending(CurrencyType type) const {
  double sum = 0;
  for (const Payout& p : payouts_)
    if (p.type == type) sum += p.num;
  return sum;
}

bool PayoutLedger::Owes(std::string_view key) const {
  if (key.empty()) return false;
  return std::any_of(payouts_.begin(), payouts_.end(), [key](const Payout& p) { return p.key == key; });
}

}  // namespace game
