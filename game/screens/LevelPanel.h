#pragma once
// The level list, opened from the home screen: one LevelItem per main level in a scrolling
// grid, from which any unlocked level can be played again.
//
// Layout "UI/LevelPanel": "Root" with "Close", "Title" and "Scroll View/Viewport/Content",
// which holds the entry template "LevelItem" (a Button with a LevelItem; hidden).

#include <vector>

#include "game/screens/SystemScreens.h"
#include "game/ui/core/BasePanel.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace game {

class LevelItem;

class LevelPanel : public BasePanel {
  PANFLIP_PANEL(LevelPanel)

 public:
  engine::GameObject* RootTra = nullptr;
  engine::Button* CloseBtn = nullptr;
  engine::Text* TitleTmp = nullptr;
  engine::UIImage* ViewportImg = nullptr;
  engine::Button* LevelItemBtn = nullptr;
  engine::GameObject* ContentTra = nullptr;

  void Awake() override;
  void Init() override;

  // One entry per row of the main level table, in order.
  void Creat();
  // The template itself is never shown; its click does nothing.
  void LevelItemBtnCB() {}
  void CloseBtnCB() override;

  // The entries made by Creat, in level order.
  const std::vector<LevelItem*>& Items() const { return items_; }

 private:
  std::vector<LevelItem*> items_;
};

}  // namespace game
