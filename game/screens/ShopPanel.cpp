#include "game/screens/ShopPanel.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"

namespace game {

void ShopPanel::Awake() {
  engine::GameObject& o = gameObject();
  RootImg = CommonExtension::Find<engine::UIImage>(o, "Root");
  EquipRootTra = CommonExtension::FindObject(o, "Root/EquipRoot");
  ResourcesRootTra = CommonExtension::FindObject(o, "Root/ResourcesRoot");
  BtnListTra = CommonExtension::FindObject(o, "Root/BtnList");
  SelectShowImg = CommonExtension::Find<engine::UIImage>(o, "Root/BtnList/SelectShow");
  EquipBtn = CommonExtension::Find<engine::Button>(o, "Root/BtnList/Equip");
  ResourceBtn = CommonExtension::Find<engine::Button>(o, "Root/BtnList/Resource");
  EquipTxt = CommonExtension::Find<engine::Text>(o, "Root/BtnList/Equip/Text");
  ResourceTxt = CommonExtension::Find<engine::Text>(o, "Root/BtnList/Resource/Text");
  CloseBtn = CommonExtension::Find<engine::Button>(o, "Root/Close");
}

void ShopPanel::Init() {
  BottomPanel::Init();
  Bind(EquipBtn, &ShopPanel::EquipBtnCB);
  Bind(ResourceBtn, &ShopPanel::ResourceBtnCB);
  Bind(CloseBtn, &ShopPanel::CloseBtnCB);
  Select(Tab::Equip);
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
