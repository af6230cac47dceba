#include "game/screens/features/DayTaskPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/model/DayTaskModel.h"
#include "game/model/PlayerModel.h"
#include "game/persistence/DataContral.h"
#include "game/screens/MainPanel.h"
#include "game/screens/features/DayTaskItem.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"

namespace game {

void DayTaskPanel::Awake() {
  engine::GameObject& panel = gameObject();
  DayTaskItemImg = CommonExtension::Find<engine::UIImage>(panel, "Root/DayTaskItem");
  RootImg = CommonExtension::Find<engine::UIImage>(panel, "Root");
  CloseBtn = CommonExtension::Find<engine::Button>(panel, "Root/Close");
  Text_TitleTmp = CommonExtension::Find<engine::Text>(panel, "Root/Image/Text_Title");
  Items.clear();
  if (RootImg) RootImg->gameObject().GetComponentsInChildren(Items, true);
}

void DayTaskPanel::Init() {
  PopupPanel::Init();
  if (UIRoot::Inst)
    if (MainPanel* home = UIRoot::Inst->Get<MainPanel>()) home->ShowCurrency();
  Bind(CloseBtn, &DayTaskPanel::CloseBtnCB);

  PlayerModel* player = DataContral::Player;
  DayTaskModel* tasks = player ? player->DayTask.get() : nullptr;
  if (!tasks) engine::Log::Error("DayTaskPanel: no daily tasks (no game data); the list is empty");
  const size_t count = tasks ? tasks->Items.size() : 0;
  if (count > Items.size())
    engine::Log::Warning("DayTaskPanel: " + std::to_string(count) + " tasks today but the layout has " +
                         std::to_string(Items.size()) + " rows; the rest are not shown");
  for (size_t i = 0; i < Items.size(); ++i) {
    const bool bound = i < count;
    Items[i]->gameObject().SetActive(bound);
    if (bound) Items[i]->Init(tasks->Items[i]);
  }
}

void DayTaskPanel::CloseBtnCB() {
  if (UIRoot::Inst) UIRoot::Inst->Close<DayTaskPanel>(true);
}

void DayTaskPanel::OnClose() {
  if (UIRoot::Inst)
    if (MainPanel* home = UIRoot::Inst->Get<MainPanel>()) home->HideCurrency();
}

}  // namespace game
