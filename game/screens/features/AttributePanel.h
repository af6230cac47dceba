#pragma once
// The attribute overview: the current value of every attribute, the bonuses won on the slot
// machine, and the rows that upgrade the items. No player flow opens it; the developer panel
// does (UIRoot::Add<AttributePanel>()).
//
// Layout "UI/AttributePanel" (a dialog): "Root/Close", "Root/Name", "Root/BaseInfo" (the
// AttributeUI labels, the first "Root/BaseInfo/AttributeUI"), "Root/Bonus" (BaseAttributeItem
// labels of the bonus attributes) and "Root/Scroll View/Viewport/HighInfo" (the item rows, each
// a BaseItemCom placed for its item).

#include <vector>

#include "game/core/EvtDispatcher.h"
#include "game/ui/core/PopupPanel.h"

namespace engine {
class Button;
class GameObject;
class Text;
class ToggleGroup;
class UIImage;
}  // namespace engine

namespace game {

class BaseAttributeItem;
class BaseItemCom;

class AttributePanel : public PopupPanel {
  PANFLIP_PANEL(AttributePanel)

 public:
  engine::Button* CloseBtn = nullptr;
  engine::UIImage* RootImg = nullptr;
  engine::Text* NameTmp = nullptr;
  engine::GameObject* AttributeUITmp = nullptr;
  engine::UIImage* BaseInfoImg = nullptr;
  engine::UIImage* ViewportImg = nullptr;
  engine::ToggleGroup* HighInfoTgeGroup = nullptr;

  void Awake() override;
  void Init() override;
  void CloseBtnCB() override;

 protected:
  void OnClose() override;

 private:
  // Every bonus label shows what its attribute holds now.
  void RefreshBonuses();
  void OnAttributeRefresh(const EvtArgs& args);

  std::vector<BaseAttributeItem*> bonuses_;
  bool listening_ = false;
};

}  // namespace game
