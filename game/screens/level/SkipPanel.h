#pragma once
// The skip offer: opened by the newest main level when the player has lost many pieces on it.
// Watching one rewarded advertisement (placement "skiptip") skips to the next level; the back
// button (or the backdrop) only closes the offer and play goes on. An advertisement declined or
// not available leaves the offer open and the level as it was.
//
// Layout "UI/SkipPanel": "BackGround" (the dimmed backdrop, a button), "Root" (the frame),
// "Root/Name" and "Root/Info" (texts of the layout's own), "Root/ADButton" (with an ADButton),
// "Root/Back".

#include "game/ui/core/PopupPanel.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

namespace game {

class SkipPanel : public PopupPanel {
  PANFLIP_PANEL(SkipPanel)

 public:
  static constexpr const char* kPlacement = "skiptip";

  engine::Button* ADButtonBtn = nullptr;
  engine::UIImage* RootImg = nullptr;
  engine::Text* NameTmp = nullptr;
  engine::Button* BackBtn = nullptr;
  engine::Text* InfoTmp = nullptr;

  void Awake() override;
  void Init() override;
  void CloseBtnCB() override;
  // Asks for the skip advertisement; when it paid, the level is skipped (InLevelScreens::SkipLevel).
  void ADButtonBtnCB();
  void BackBtnCB();

 private:
};

}  // namespace game
