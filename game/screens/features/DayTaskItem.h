#pragma once
// One row of the daily-task list, bound to one of today's tasks (DayTaskItemModel): the task's
// text, its progress bar and count, its reward, and what the player can do with it: finish it
// early by watching an advertisement while it runs (the special task needs three, counted
// "1/3"), collect it once finished (the special task also doubled, for one more
// advertisement), or nothing once collected (the "Hide" cover). The row only draws the task and
// forwards the player's presses; the model pays, and raises OnRefreshDayTaskUI [index] when
// the task changes, which redraws the row bound to that index.
//
// Layout: "ADButton" (an ADButton) with "ADButton/ADScale", "Get" with "Get/Double", "Info",
// "Icon", "RewardNum", "Progress" with "Progress/ProgressValue" (a slider),
// "Progress/ProgressFull" and "Progress/ProgressScale", "Hide", "RedPoint".
//
// Content ("type": "DayTaskItem"): no fields.

#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/ICloneable.h"
#include "game/core/EvtDispatcher.h"
#include "game/ui/core/ButtonBindings.h"

namespace engine {
class Button;
class Slider;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace game {

class ADButton;
class DayTaskItemModel;

class DayTaskItem : public engine::Component, public engine::ICloneable {
 public:
  static constexpr const char* kFinishPlacement = "mission";
  static constexpr const char* kDoublePlacement = "missiondouble";

  engine::Button* ADButtonBtn = nullptr;
  engine::Text* ADScaleTmp = nullptr;
  engine::Button* GetBtn = nullptr;
  engine::Button* DoubleBtn = nullptr;
  engine::Text* InfoTmp = nullptr;
  engine::UIImage* IconImg = nullptr;
  engine::Text* RewardNumTmp = nullptr;
  engine::UIImage* ProgressImg = nullptr;
  engine::Slider* ProgressValueSld = nullptr;
  engine::UIImage* ProgressFullImg = nullptr;
  engine::Text* ProgressScaleTmp = nullptr;
  engine::UIImage* HideImg = nullptr;
  engine::Transform* RedPointTra = nullptr;
  // The task this row shows; null until Init.
  DayTaskItemModel* Model = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void Init(DayTaskItemModel& model);
  void RefreshUI();
  void ADButtonBtnCB();
  void DoubleBtnCB();
  void GetBtnCB();
  // Collects when the task is finished and not collected yet.
  void TryGetReward();

  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<DayTaskItem>(); }

 private:
  void OnRefreshDayTaskUI(const EvtArgs& args);
  // The advertisement widget of the row's "ADButton" (both the early finish and the double
  // reward ask through it); null, logged, when the layout has none.
  ADButton* AdWidget() const;
  // The task at `index` of today's list, or null (the list is rebuilt only at start).
  static DayTaskItemModel* TaskAt(int index);

  ButtonBindings bindings_;
  bool listening_ = false;
  bool adPending_ = false;
};

}  // namespace game
