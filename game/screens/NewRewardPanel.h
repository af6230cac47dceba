#pragma once
// The popup that presents a newly won skin: the skin's icon over light rays. The reward that
// opened it has already unlocked and selected the skin; a tap on the backdrop or the close
// button dismisses it.
//
// Layout "UI/NewRewardPanel": "BackGround", "Root", "Root/Icon", "Root/Close".

#include <string>

#include "game/screens/SystemScreens.h"
#include "game/ui/core/PopupPanel.h"

namespace engine {
class UIImage;
}

namespace game {

class NewRewardPanel : public PopupPanel {
  PANFLIP_PANEL(NewRewardPanel)

 public:
  engine::GameObject* RootTra = nullptr;
  engine::UIImage* IconImg = nullptr;

  void Awake() override;
  void Init() override;

  // Shows the sprite at resource path `image` ("Icon/Skin/Skin_Pan_icon_02").
  void InitIcon(const std::string& image);
  void CloseBtnCB() override;

 private:
};

}  // namespace game
