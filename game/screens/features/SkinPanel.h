#pragma once
// The wardrobe: one tab per skinnable thing (meat, pan, tentacle), each with a scrolling list of
// every skin of that type (SkinItem rows). The active tab stands taller; a skin is unlocked by
// watching its advertisements and worn by tapping it. All skin state lives in the skins model;
// the wardrobe only reads it, calls its operations and redraws.
//
// Layout "UI/SkinPanel": "Root" with "Root/Close", the tabs "Root/SkinBtnList/Meat", ".../Pot",
// ".../Hand" (buttons, each with the active-tab marker "Show" and an "Icon"), and
// "Root/SkinRootList", whose child n is the list of skin type n ("MeatRoot", "PotRoot",
// "HandRoot"), each a scroll view whose "Viewport/Content" holds one template row first.

#include <map>

#include "engine/core/Math.h"
#include "game/config/BaseSkinType.h"
#include "game/ui/core/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class Transform;
class UIImage;
}  // namespace engine

namespace game {

class SkinItem;
class SkinModel;

class SkinPanel : public BasePanel {
  PANFLIP_PANEL(SkinPanel)

 public:
  // Tab sizes in canvas units: the active tab grows to the taller size, the others go back to
  // the resting one, each over kTabSeconds.
  static constexpr engine::Vec2 kTabSize{297, 174};
  static constexpr engine::Vec2 kSelectedTabSize{297, 230};
  static constexpr float kTabSeconds = 0.25f;

  engine::UIImage* MeatRootImg = nullptr;
  engine::UIImage* PotRootImg = nullptr;
  engine::UIImage* HandRootImg = nullptr;
  engine::UIImage* SkinRootListImg = nullptr;
  engine::Button* MeatBtn = nullptr;
  engine::Button* PotBtn = nullptr;
  engine::Button* HandBtn = nullptr;
  engine::Button* CloseBtn = nullptr;
  engine::UIImage* RootImg = nullptr;
  engine::Transform* SkinBtnListTra = nullptr;
  engine::UIImage* ShowImg = nullptr;
  engine::UIImage* IconImg = nullptr;

  SkinModel* Model = nullptr;
  // Hand until the first selection, so that opening on Meat takes effect.
  BaseSkinType SelectSkinType = BaseSkinType::Hand;
  // The active tab's rectangle; none before the first selection.
  engine::Transform* SelectBtnTra = nullptr;
  // Skin type → skin id → its row.
  std::map<BaseSkinType, std::map<int, SkinItem*>> SkinItemDictionary;

  void Awake() override;
  // Binds the buttons, builds the three lists, opens the Meat tab and draws the worn skins.
  void Init() override;
  // One row per skin of each type, in the skins model's order, cloned from the list's template.
  void InitUI();
  // Shows the list and marker of `skinType` and grows its tab; the active tab does nothing.
  void SelectBtn(BaseSkinType skinType);
  void MeatBtnCB() { SelectBtn(BaseSkinType::Meat); }
  void PotBtnCB() { SelectBtn(BaseSkinType::Pot); }
  void HandBtnCB() { SelectBtn(BaseSkinType::Hand); }
  // Wears skin `id` of `skinType` and redraws the rows of the skin taken off and the one put on.
  void SelectSkin(BaseSkinType skinType, int id);
  void CloseBtnCB() override;

  // The tab button of a type, or null.
  engine::Button* TabButton(BaseSkinType skinType) const;
  // The row of a skin, or null.
  SkinItem* Row(BaseSkinType skinType, int id) const;

 private:
  // The list root of skin type `type`: child number `type` of "Root/SkinRootList".
  engine::GameObject* ListRoot(BaseSkinType type) const;
  void Resize(engine::Transform& tab, engine::Vec2 size);

};

}  // namespace game
