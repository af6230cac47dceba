#include "game/screens/features/SkinPanel.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ObjectCloner.h"
#include "engine/ui/UIImage.h"
#include "game/model/SkinModel.h"
#include "game/persistence/DataContral.h"
#include "game/screens/features/SkinItem.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"

namespace game {
namespace {

// The types that have a list and a tab; their enum values also serve as child indexes in ListRoot.
constexpr std::array<BaseSkinType, 3> kTypes{BaseSkinType::Meat, BaseSkinType::Pot, BaseSkinType::Hand};

}  // namespace

void SkinPanel::Awake() {
  engine::GameObject& panel = gameObject();
  MeatRootImg = CommonExtension::Find<engine::UIImage>(panel, "Root/SkinRootList/MeatRoot");
  PotRootImg = CommonExtension::Find<engine::UIImage>(panel, "Root/SkinRootList/PotRoot");
  HandRootImg = CommonExtension::Find<engine::UIImage>(panel, "Root/SkinRootList/HandRoot");
  SkinRootListImg = CommonExtension::Find<engine::UIImage>(panel, "Root/SkinRootList");
  MeatBtn = CommonExtension::Find<engine::Button>(panel, "Root/SkinBtnList/Meat");
  PotBtn = CommonExtension::Find<engine::Button>(panel, "Root/SkinBtnList/Pot");
  HandBtn = CommonExtension::Find<engine::Button>(panel, "Root/SkinBtnList/Hand");
  CloseBtn = CommonExtension::Find<engine::Button>(panel, "Root/Close");
  RootImg = CommonExtension::Find<engine::UIImage>(panel, "Root");
  if (engine::GameObject* list = panel.Find("Root/SkinBtnList")) SkinBtnListTra = &list->transform();
  ShowImg = CommonExtension::Find<engine::UIImage>(panel, "Root/SkinBtnList/Meat/Show");
  IconImg = CommonExtension::Find<engine::UIImage>(panel, "Root/SkinBtnList/Meat/Icon");
}

void SkinPanel::Init() {
  BasePanel::Init();
  const engine::Ref<SkinPanel> self = this;
  Bind(CloseBtn, [self] {
    if (self) self->CloseBtnCB();
  });
  Bind(MeatBtn, [self] {
    if (self) self->MeatBtnCB();
  });
  Bind(PotBtn, [self] {
    if (self) self->PotBtnCB();
  });
  Bind(HandBtn, [self] {
    if (self) self->HandBtnCB();
  });
  Model = DataContral::Skin();
  if (!Model) {
    engine::Log::Error("SkinPanel: no skins model; the game data is not loaded");
    return;
  }
  InitUI();
  SelectBtn(BaseSkinType::Meat);
  for (BaseSkinType type : kTypes) SelectSkin(type, Model->GetCurrentSkinID(type));
}

engine::GameObject* SkinPanel::ListRoot(BaseSkinType type) const {
  if (!SkinRootListImg) return nullptr;
  const int index = static_cast<int>(type);
  engine::GameObject& list = SkinRootListImg->gameObject();
  // The lists must be children of SkinRootList in the order of the enum values; a value past the
  // last child gives null.
  return index < list.childCount() ? list.GetChild(index) : nullptr;
}

void SkinPanel::InitUI() {
  for (BaseSkinType type : kTypes) {
    // This creates an empty map even when the list fails the check below; Row then simply finds
    // nothing for that type.
    std::map<int, SkinItem*>& rows = SkinItemDictionary[type];
    engine::GameObject* root = ListRoot(type);
    engine::GameObject* content = root ? root->Find("Viewport/Content") : nullptr;
    engine::GameObject* templateRow = content && content->childCount() > 0 ? content->GetChild(0) : nullptr;
    if (!templateRow || !templateRow->GetComponent<SkinItem>()) {
      engine::Log::Error("SkinPanel: list " + std::to_string(static_cast<int>(type)) +
                         " of \"Root/SkinRootList\" has no \"Viewport/Content\" with a SkinItem row first");
      continue;
    }
    // Taken by reference because each row keeps the model's address; the elements must stay where
    // they are while the rows exist.
    for (SkinItemModel& model : Model->SkinListDictionary[type]) {
      engine::GameObject* copy = engine::ObjectCloner::Clone(*templateRow, content);
      copy->SetName("SkinItem" + std::to_string(model.ID()));
      SkinItem* row = copy->GetComponent<SkinItem>();
      row->Init(model);
      rows[model.ID()] = row;
    }
    // Hidden only after the cloning, as the copies are not switched on separately.
    templateRow->SetActive(false);
  }
}

engine::Button* SkinPanel::TabButton(BaseSkinType skinType) const {
  switch (skinType) {
    case BaseSkinType::Meat:
      return MeatBtn;
    case BaseSkinType::Pot:
      return PotBtn;
    case BaseSkinType::Hand:
      return HandBtn;
  }
  return nullptr;
}

SkinItem* SkinPanel::Row(BaseSkinType skinType, int id) const {
  const auto byType = SkinItemDictionary.find(skinType);
  if (byType == SkinItemDictionary.end()) return nullptr;
  const auto it = byType->second.find(id);
  return it == byType->second.end() ? nullptr : it->second;
}

void SkinPanel::Resize(engine::Transform& tab, engine::Vec2 size) {
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  engine::GameObject& object = tab.gameObject();
  // Ends a resize still running on this tab, so that two tweens do not write its size at once.
  tweens.Complete(object);
  const engine::Ref<engine::GameObject> alive = &object;
  engine::Transform* t = &tab;
  auto grow = engine::Tweens::To<engine::Vec2>([alive, t] { return alive ? t->rect().sizeDelta : engine::Vec2{}; },
                                               [alive, t](const engine::Vec2& s) {
                                                 if (alive) t->rect().sizeDelta = s;
                                               },
                                               size, kTabSeconds);
  tweens.Play(object, std::move(grow));
}

void SkinPanel::SelectBtn(BaseSkinType skinType) {
  // A second tap on the open tab stops here and starts no tween.
  if (skinType == SelectSkinType) return;
  SelectSkinType = skinType;
  for (BaseSkinType type : kTypes) {
    CommonExtension::SetActiveBetter(ListRoot(type), type == skinType);
    if (engine::Button* tab = TabButton(type)) CommonExtension::SetActiveBetter(tab->gameObject().Find("Show"), type == skinType);
  }
  // SelectBtnTra still points to the tab being left, which shrinks back before the pointer moves
  // to the new tab and that one grows.
  if (SelectBtnTra) Resize(*SelectBtnTra, kTabSize);
  engine::Button* tab = TabButton(skinType);
  SelectBtnTra = tab ? &tab->transform() : nullptr;
  if (SelectBtnTra) Resize(*SelectBtnTra, kSelectedTabSize);
}

void SkinPanel::SelectSkin(BaseSkinType skinType, int id) {
  if (!Model) return;
  // Read before Select replaces it; otherwise the row of the skin taken off could not be found and
  // would keep its worn marker.
  const int previous = Model->GetCurrentSkinID(skinType);
  Model->Select(skinType, id);
  if (SkinItem* row = Row(skinType, previous)) row->RefreshState();
  if (SkinItem* row = Row(skinType, id)) row->RefreshState();
}

void SkinPanel::CloseBtnCB() { UIRoot::Inst->Close<SkinPanel>(true); }

}  // namespace game
