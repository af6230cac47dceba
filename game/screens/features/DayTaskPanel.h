#pragma once
// Today's daily tasks: one row per task of the daily-task model, in table order; rows the
// layout has beyond today's tasks stay hidden, so no row shows a task that cannot progress.
// The home screen's currency bar is drawn above the list while it is open, for the rewards'
// fly-in.
//
// Layout "UI/DayTaskPanel" (a dialog): "Root" with "Root/Image/Text_Title", "Root/Close" and
// the rows (DayTaskItem), the first "Root/DayTaskItem".

#include <vector>

#include "game/ui/core/PopupPanel.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

namespace game {

class DayTaskItem;

class DayTaskPanel : public PopupPanel {
  PANFLIP_PANEL(DayTaskPanel)

 public:
  engine::UIImage* DayTaskItemImg = nullptr;
  engine::UIImage* RootImg = nullptr;
  engine::Button* CloseBtn = nullptr;
  engine::Text* Text_TitleTmp = nullptr;
  // Every row under "Root", in hierarchy order.
  std::vector<DayTaskItem*> Items;

  void Awake() override;
  void Init() override;
  void CloseBtnCB() override;

 protected:
  // Puts the currency bar back.
  void OnClose() override;
};

}  // namespace game
