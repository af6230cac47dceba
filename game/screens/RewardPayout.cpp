#include "game/screens/RewardPayout.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/screens/CurrencyFlyIn.h"
#include "game/screens/MainPanel.h"
#include "game/ui/core/UIRoot.h"

namespace game {
namespace {

MainPanel* OpenHomeScreen() { return UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr; }

}  // namespace

void RewardPayout::Pay(CurrencyType type, engine::Vec3 startPos, double num, int objNum, const char* payer) {
  if (num <= 0) return;
  if (MainPanel* home = OpenHomeScreen()) {
    home->ShowCurrency(type, startPos, num, objNum);
    return;
  }
  if (WorldModel* world = DataContral::CurrentWorld()) {
    world->SetCurrency(type, static_cast<float>(num));
    return;
  }
  engine::Log::Error(std::string(payer) + ": no world model; a reward of " + std::to_string(num) + " could not be paid");
}

void RewardPayout::PayKeyed(const std::string& key, CurrencyType type, engine::Vec3 startPos, int num, int objNum,
                            std::function<void()> onCredit, const char* payer) {
  if (MainPanel* home = OpenHomeScreen()) {
    CurrencyFlyIn::PlaySound();
    home->FlyIn().Fly(home->Payouts().Add(type, num, key, std::move(onCredit)), type, startPos, nullptr, objNum);
    return;
  }
  if (WorldModel* world = DataContral::CurrentWorld()) {
    world->SetCurrency(type, num);
    if (onCredit) onCredit();
    return;
  }
  engine::Log::Error(std::string(payer) + ": no world model; the reward " + key + " could not be paid");
}

bool RewardPayout::IsPaying(std::string_view key) {
  const MainPanel* home = OpenHomeScreen();
  return home && home->Payouts().Owes(key);
}

}  // namespace game
