#include "game/screens/LevelPanel.h"

#include "engine/core/Log.h"
#include "engine/ui/ObjectCloner.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/config/GameConfigurations.h"
#include "game/persistence/DataContral.h"
#include "game/screens/LevelItem.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"

namespace game {

void LevelPanel::Awake() {
  engine::GameObject& o = gameObject();
  RootTra = CommonExtension::FindObject(o, "Root");
  CloseBtn = CommonExtension::Find<engine::Button>(o, "Root/Close");
  TitleTmp = CommonExtension::Find<engine::Text>(o, "Root/Title");
  ViewportImg = CommonExtension::Find<engine::UIImage>(o, "Root/Scroll View/Viewport");
  LevelItemBtn = CommonExtension::Find<engine::Button>(o, "Root/Scroll View/Viewport/Content/LevelItem");
  ContentTra = CommonExtension::FindObject(o, "Root/Scroll View/Viewport/Content");
  if (LevelItemBtn) LevelItemBtn->gameObject().SetActive(false);
}

void LevelPanel::Init() {
  BasePanel::Init();
  Bind(CloseBtn, &LevelPanel::CloseBtnCB);
  Bind(LevelItemBtn, &LevelPanel::LevelItemBtnCB);
  Creat();
}

void LevelPanel::Creat() {
  if (!LevelItemBtn || !ContentTra) return;
  const auto& levels = DataContral::ExcleData().m_LevelData;
  items_.clear();
  items_.reserve(levels.size());
  for (size_t i = 0; i < levels.size(); ++i) {
    engine::GameObject* entry = engine::ObjectCloner::Clone(LevelItemBtn->gameObject(), ContentTra);
    entry->SetName("LevelItem" + std::to_string(i + 1));
    // The template was hidden in Awake, so each copy is switched on explicitly to be seen.
    entry->SetActive(true);
    LevelItem* item = entry->GetComponent<LevelItem>();
    // Each copy comes from the same template, so a LevelItem missing on the first would be missing
    // on the rest: the copy is destroyed and the list ends there instead of logging one warning
    // per level.
    if (!item) {
      engine::Log::Warning("LevelPanel: the entry template carries no LevelItem");
      engine::GameObject::Destroy(entry);
      return;
    }
    item->Init(static_cast<int>(i));
    items_.push_back(item);
  }
}

void LevelPanel::CloseBtnCB() {
  if (UIRoot::Inst) UIRoot::Inst->Close<LevelPanel>(true);
}

}  // namespace game
