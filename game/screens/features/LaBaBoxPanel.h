#pragma once
// The slot machine: a ring of rewards around a start button. One spin per opening sends three
// chasing lights round the ring, a second apart; each runs three laps, slows over its last
// steps and stops on one reward. The first pick is free, the other two are paid for by one
// advertisement on the box reward screen, which opens a second after the last light stops.
//
// The level is frozen (time scale 0) while the machine is open, so every wait, tween and sound
// here runs in real time. Closing (only through the box reward screen) sets the time scale
// back to 1. Opened with UIRoot::Add<LaBaBoxPanel>().
//
// Layout "UI/LaBaBoxPanel": "Root" with "Root/Top", "Root/Start" (the button) and "Root/Center";
// "Root/Center/List" is the ring, its children the reward items in ring order (each with
// "Icon", "Value", and the free and advertisement markers as children 2 and 3);
// "Root/Center/BaseLightGroup" is the hidden template of one chasing light, a group of lights
// (its children, the head first).

#include <vector>

#include "engine/core/Routine.h"
#include "game/screens/features/BoxReward.h"
#include "game/ui/core/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class UIImage;
}  // namespace engine

namespace game {

class LaBaBoxPanel : public BasePanel {
  PANFLIP_PANEL(LaBaBoxPanel)

 public:
  static constexpr int kPicks = 3;
  static constexpr int kLaps = 3;
  // Seconds per step of a light; over the last kSlowSteps steps each wait is 0.01 s longer, up
  // to kSlowestStep.
  static constexpr float kStepSeconds = 0.05f;
  static constexpr float kSlowdownPerStep = 0.01f;
  static constexpr float kSlowestStep = 0.15f;
  static constexpr int kSlowSteps = 15;
  // Seconds between the lights' starts, and from the last stop to the box reward screen.
  static constexpr float kLightInterval = 1;
  static constexpr float kResultDelay = 1;
  static constexpr const char* kSpinSound = "拉霸转动时音效";

  engine::GameObject* RootTra = nullptr;
  engine::UIImage* CenterImg = nullptr;
  engine::GameObject* TopTra = nullptr;
  engine::Button* StartBtn = nullptr;
  engine::GameObject* ListTra = nullptr;
  engine::UIImage* LaBaItemImg = nullptr;
  engine::GameObject* BaseLightGroupTra = nullptr;
  engine::UIImage* LightImg = nullptr;
  // One reward per ring item, in ring order.
  std::vector<BoxReward> BoxRewardList;
  // The three picks: distinct ring positions, in pick order. Empty when the ring has fewer than
  // three items.
  std::vector<int> SelectIndexs;

  // The wait after step `i` of a light's `steps` steps.
  static float StepWait(int i, int steps);

  void Awake() override;
  void Init() override;
  void StartBtnCB();
  void CloseBtnCB() override;

 protected:
  void OnClose() override;

 private:
  void InitUI();
  engine::Routine IRun();
  engine::Routine IShowLight(int targetIndex, int num, bool isFinish, bool isFree);

  bool spun_ = false;
};

}  // namespace game
