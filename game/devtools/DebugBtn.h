#pragma once
// A button that fires its action after ClickNum taps, at most GiftNum times for a player: a
// hidden gift for testers. The player's custom counter `Key` (PlayerModel::GetCustomInfo)
// counts the times it fired, so the limit holds across restarts; taps beyond it only count.
//
// Content ("type": "DebugBtn"): "Key", "GiftNum" (1), "ClickNum" (5), "IsReward" (false: the
// action is off), "RewardType" (a CurrencyType name) and "RewardNum", read by whoever binds the
// action (DebugEvent) in code.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"
#include "game/config/CurrencyType.h"

namespace engine {
class Button;
class FieldReader;
}  // namespace engine

namespace game {

class DebugBtn : public engine::Component {
 public:
  std::string Key;
  int GiftNum = 1;
  int ClickNum = 5;
  bool IsReward = false;
  CurrencyType RewardType = CurrencyType::Coin;
  int RewardNum = 0;
  engine::UIEvent<> DebugEvent;
  // Taps counted towards the next ClickNum.
  int num = 0;
  engine::Button* Btn = nullptr;

  static void ReadFields(DebugBtn& button, engine::FieldReader& fields);

  void Awake() override;
  void OnDestroy() override;
  void OnClick();

 private:
  engine::UIEvent<>::ListenerId listener_{};
  bool bound_ = false;
};

}  // namespace game
