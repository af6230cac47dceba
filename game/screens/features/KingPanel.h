#pragma once
// The king list: one row (KingItem) per king challenge of the configuration, in table order.
// Each level opens for good once its advertisements are watched and can then be played any
// number of times.
//
// Layout "UI/KingPanel" (a dialog): "Root" with "Root/Close", "Root/Name", "Root/Info" and the
// scroll view "Root/Scroll View", whose "Viewport/Content" holds the template row "KingItem".

#include <vector>

#include "game/ui/core/PopupPanel.h"

namespace engine {
class Button;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace game {

class KingItem;

class KingPanel : public PopupPanel {
  PANFLIP_PANEL(KingPanel)

 public:
  engine::Button* CloseBtn = nullptr;
  engine::Transform* ContentTra = nullptr;
  // The template row; hidden at creation.
  engine::UIImage* KingItemImg = nullptr;
  engine::UIImage* RootImg = nullptr;
  engine::Text* NameTmp = nullptr;
  engine::Text* InfoTmp = nullptr;
  engine::UIImage* ViewportImg = nullptr;
  // The rows, in table order.
  std::vector<KingItem*> KingItems;

  void Awake() override;
  void Init() override;
  void CloseBtnCB() override;

 private:
};

}  // namespace game
