/*
 * Builds the level list by cloning a template entry found in the layout. Awake looks up the parts
 * and hides the template; Init needs those parts to bind the two buttons, then calls Creat to fill
 * the grid. Close releases both click bindings.
 */
#include "game/screens/LevelPanel.h"

#include "engine/ui/ObjectCloner.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/config/GameConfigurations.h"
#include "game/persistence/DataContral.h"
#include "game/screens/LevelItem.h"
#include "game/ui/core/UIRoot.h"

namespace game {

void LevelPanel::Awake() {
  using system_screens::Part;
  engine::GameObject& o = gameObject();
  RootTra = system_screens::Child(o, "Root", kPanelName);
  CloseBtn = Part<engine::Button>(o, "Root/Close", kPanelName);
  TitleTmp = Part<engine::Text>(o, "Root/Title", kPanelName);
  ViewportImg = Part<engine::UIImage>(o, "Root/Scroll View/Viewport", kPanelName);
  LevelItemBtn = Part<engine::Button>(o, "Root/Scroll View/Viewport/Content/LevelItem", kPanelName);
  ContentTra = system_screens::Child(o, "Root/Scroll View/Viewport/Content", kPanelName);
  if (LevelItemBtn) LevelItemBtn->gameObject().SetActive(false);
}

void LevelPanel::Init() {
  BasePanel::Init();
  const engine::Ref<LevelPanel> self = this;
  close_.Bind(CloseBtn, [self] {
    if (self) self->CloseBtnCB();
  });
  template_.Bind(LevelItemBtn, [self] {
    if (self) self->LevelItemBtnCB();
  });
  Creat();
}

void LevelPanel::Close() {
  BasePanel::Close();
  close_.Unbind();
  template_.Unbind();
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
