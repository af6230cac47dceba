#pragma once
// A plain list screen: a title, a line of information and a scrolling list whose entry template
// is "KingItem". Only its close button is wired; the list is filled by whoever opens it.
//
// Layout "UI/Root": "Name", "Close", "Info", "Scroll View/Viewport",
// "Scroll View/Viewport/Content" and the hidden template "Scroll View/Viewport/Content/KingItem".

#include "game/screens/SystemScreens.h"
#include "game/ui/core/BasePanel.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace game {

class Root : public BasePanel {
  PANFLIP_PANEL(Root)

 public:
  engine::Text* NameTmp = nullptr;
  engine::Button* CloseBtn = nullptr;
  engine::Text* InfoTmp = nullptr;
  engine::UIImage* ViewportImg = nullptr;
  engine::GameObject* KingItemTra = nullptr;
  engine::GameObject* ContentTra = nullptr;

  void Awake() override;
  void Init() override;
  void CloseBtnCB() override;

 private:
};

}  // namespace game
