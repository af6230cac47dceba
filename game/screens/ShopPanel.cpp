/*
 * Drives a two-tab sheet: Awake looks up the layout's parts, Init binds the three buttons and
 * selects the equipment tab, and Close takes the bindings off again. Both tab buttons end in
 * Select, which switches content, label colours and the sliding marker together so that they
 * agree. A part the layout lacks is null, so each use is guarded.
 */
#include "game/screens/ShopPanel.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "game/ui/core/UIRoot.h"

namespace game {

void ShopPanel::Awake() {
  using system_screens::Part;
  engine::GameObject& o = gameObject();
  RootImg = Part<engine::UIImage>(o, "Root", kPanelName);
  EquipRootTra = system_screens::Child(o, "Root/EquipRoot", kPanelName);
  ResourcesRootTra = system_screens::Child(o, "Root/ResourcesRoot", kPanelName);
  BtnListTra = system_screens::Child(o, "Root/BtnList", kPanelName);
  SelectShowImg = Part<engine::UIImage>(o, "Root/BtnList/SelectShow", kPanelName);
  EquipBtn = Part<engine::Button>(o, "Root/BtnList/Equip", kPanelName);
  ResourceBtn = Part<engine::Button>(o, "Root/BtnList/Resource", kPanelName);
  EquipTxt = Part<engine::Text>(o, "Root/BtnList/Equip/Text", kPanelName);
  ResourceTxt = Part<engine::Text>(o, "Root/BtnList/Resource/Text", kPanelName);
  CloseBtn = Part<engine::Button>(o, "Root/Close", kPanelName);
}

void ShopPanel::Init() {
  BottomPanel::Init();
  // The handlers hold a Ref instead of a bare `this`, so a click that arrives after the panel is
  // gone does nothing.
  const engine::Ref<ShopPanel> self = this;
  equip_.Bind(EquipBtn, [self] {
    if (self) self->EquipBtnCB();
  });
  resource_.Bind(ResourceBtn, [self] {
    if (self) self->ResourceBtnCB();
  });
  close_.Bind(CloseBtn, [self] {
    if (self) self->CloseBtnCB();
  });
  Select(Tab::Equip);
}

void ShopPanel::Close() {
  BottomPanel::Close();
  equip_.Unbind();
  resource_.Unbind();
  close_.Unbind();
}

void ShopPanel::Select(Tab tab) {
  SelectTab = tab;
  const bool equip = tab == Tab::Equip;
  if (EquipRootTra) EquipRootTra->SetActive(equip);
  if (ResourcesRootTra) ResourcesRootTra->SetActive(!equip);
  if (EquipTxt) EquipTxt->SetColor(equip ? SelectColor : engine::Color::White());
  if (ResourceTxt) ResourceTxt->SetColor(equip ? engine::Color::White() : SelectColor);
  engine::Button* button = equip ? EquipBtn : ResourceBtn;
  // Content and labels have switched by now; without a marker or button only the slide is lost.
  if (!SelectShowImg || !button) return;
  engine::GameObject* marker = &SelectShowImg->gameObject();
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  // Quick presses would otherwise leave two slides writing the same x towards different tabs.
  tweens.Kill(*marker);
  engine::Transform* t = &marker->transform();
  // Marker and button both sit under "BtnList", so the button's x is taken over without
  // conversion.
  const float x = button->transform().rect().anchoredPosition.x;
  const engine::Ref<engine::GameObject> alive = marker;
  // Only x is animated; y is read back at each step and kept.
  tweens.Play(*marker, engine::Tweens::To<float>([alive, t] { return alive ? t->rect().anchoredPosition.x : 0.0f; },
                                                 [alive, t](float v) {
                                                   if (alive)
                                                     engine::UISystem::SetAnchoredPosition(*t, {v, t->rect().anchoredPosition.y});
                                                 },
                                                 x, kMarkerSeconds));
}

void ShopPanel::CloseBtnCB() {
  if (UIRoot::Inst) UIRoot::Inst->Close<ShopPanel>(true);
}

}  // namespace game
