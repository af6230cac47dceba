#pragma once
// A two-tab shop sheet drawn just above the home screen: equipment and resources, one root per
// tab, a marker that slides under the selected tab, whose label turns violet-blue.
//
// Layout "UI/ShopPanel": "Root" (image) with "EquipRoot", "ResourcesRoot", "Close" and
// "BtnList" holding "SelectShow" (the marker) and the tab buttons "Equip" and "Resource", each
// with its label "Text".

#include "engine/core/Math.h"
#include "game/screens/SystemScreens.h"
#include "game/ui/core/BottomPanel.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace game {

class ShopPanel : public BottomPanel {
  PANFLIP_PANEL(ShopPanel)

 public:
  enum class Tab { Equip = 0, Resource = 1 };

  // The selected tab's label colour (149, 166, 238).
  static constexpr engine::Color SelectColor{149 / 255.0f, 166 / 255.0f, 238 / 255.0f, 1};
  // Seconds the marker takes to reach the selected tab.
  static constexpr float kMarkerSeconds = 0.25f;

  engine::UIImage* RootImg = nullptr;
  engine::GameObject* EquipRootTra = nullptr;
  engine::GameObject* ResourcesRootTra = nullptr;
  engine::GameObject* BtnListTra = nullptr;
  engine::UIImage* SelectShowImg = nullptr;
  engine::Button* EquipBtn = nullptr;
  engine::Button* ResourceBtn = nullptr;
  engine::Text* EquipTxt = nullptr;
  engine::Text* ResourceTxt = nullptr;
  engine::Button* CloseBtn = nullptr;
  Tab SelectTab = Tab::Equip;

  float ShowScale() const override { return 1; }

  void Awake() override;
  // The sheet's order, the tab bindings, the equipment tab selected.
  void Init() override;

  void EquipBtnCB() { Select(Tab::Equip); }
  void ResourceBtnCB() { Select(Tab::Resource); }
  // Shows the tab's root, hides the other, moves the marker under the tab and colours labels.
  void Select(Tab tab);
  void CloseBtnCB() override;

 private:
};

}  // namespace game
