#pragma once
// The slot machine's result: its three picks appear one by one, then the player takes the
// first (free) one, or all three for one advertisement ("laba"). Either way both this screen
// and the machine close, the picks are paid and the game is saved at once, so a player who
// quits right then keeps what was paid. Runs in real time, as the machine does (the game is
// frozen under it).
//
// Layout "UI/BoxRewardPanel": "Root", "Root/Center", "Root/Center/List" (three slots, each
// with "Name", "Value" and "Icon"), "Root/ADButton" (an ADButton) and "Root/No"; the slots and
// both buttons are hidden until the picks have appeared.

#include <vector>

#include "engine/core/Routine.h"
#include "game/screens/features/BoxReward.h"
#include "game/ui/core/BasePanel.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class BoxRewardPanel : public BasePanel {
  PANFLIP_PANEL(BoxRewardPanel)

 public:
  static constexpr const char* kPlacement = "laba";
  // Seconds between the picks appearing.
  static constexpr float kShowInterval = 0.3f;
  static constexpr int kAllPicks = 3;

  engine::Button* ADButtonBtn = nullptr;
  engine::Button* NoBtn = nullptr;
  engine::GameObject* ListTra = nullptr;
  engine::GameObject* RootTra = nullptr;
  engine::GameObject* CenterTra = nullptr;
  std::vector<BoxReward> Rewards;
  // How many of the picks are paid: 1, or 3 after the advertisement.
  int Multiple = 1;

  void Awake() override;
  // Opened on its own (by name, from the developer tools), the panel draws its three picks as
  // the slot machine would.
  void Start() override;
  void Init() override;
  // Shows `rewards` (the picks in order) one by one.
  void Init(std::vector<BoxReward> rewards);
  void ADButtonBtnCB();
  void NoBtnCB() { CloseBtnCB(); }
  // Closes both screens and pays; once.
  void CloseBtnCB() override;
  // Escape refuses, once the choice is offered.
  engine::Button* BackControl() override;

  // Whether the picks were paid.
  bool paid() const { return paid_; }

 private:
  engine::Routine IShow();
  void Show(int index);
  void GetReward();

  bool paid_ = false;
};

}  // namespace game
