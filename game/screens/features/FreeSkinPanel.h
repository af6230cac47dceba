#pragma once
// The free-skin offer shown after every third won main level: one skin the player does not own
// yet, unlocked and put on at once for one rewarded advertisement. The skins model picks the
// skin and opens the panel through SkinModel::ShowFreeSkinPanel (connected by
// RegisterFeatureScreens).
//
// Layout "UI/FreeSkinPanel": "Root" with "Root/ADButton" (an ADButton), "Root/Back",
// "Root/Icon", "Root/Name", "Root/ADScale", "Root/Info", and the skin's grade frame
// "Root/Grade" and name "Root/SkinName" around its icon; "Root/Rays" turns slowly behind it.

#include "game/ui/core/BasePanel.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

namespace game {

class SkinItemModel;

class FreeSkinPanel : public BasePanel {
  PANFLIP_PANEL(FreeSkinPanel)

 public:
  // One turn of the rays behind the skin, in seconds.
  static constexpr float kRaysTurnSeconds = 12;

  engine::Button* ADButtonBtn = nullptr;
  engine::Button* BackBtn = nullptr;
  engine::UIImage* IconImg = nullptr;
  engine::UIImage* RootImg = nullptr;
  engine::Text* NameTmp = nullptr;
  engine::Text* ADScaleTmp = nullptr;
  engine::Text* InfoTmp = nullptr;
  engine::UIImage* GradeImg = nullptr;
  engine::Text* SkinNameTmp = nullptr;
  // The skin offered; null until SetSkin. Skins models live for the whole run.
  SkinItemModel* SkinItem = nullptr;

  void Awake() override;
  void Init() override;
  // Shows the skin (icon, grade frame, name) and keeps it for the advertisement.
  void SetSkin(SkinItemModel& skin);
  // One advertisement ("<type>skintip<id>", e.g. "meatskintip3"); watched to the end, the skin
  // is owned and worn and the offer closes. Otherwise the offer stays.
  virtual void ADButtonBtnCB();
  virtual void BackBtnCB() { CloseBtnCB(); }
  void CloseBtnCB() override;

 protected:
};

}  // namespace game
