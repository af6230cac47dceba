#include "game/screens/features/AttributePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIImage.h"
#include "game/model/EvolveModel.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/screens/features/BaseAttributeItem.h"
#include "game/screens/features/BaseItemCom.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"

namespace game {

void AttributePanel::Awake() {
  engine::GameObject& panel = gameObject();
  CloseBtn = CommonExtension::Find<engine::Button>(panel, "Root/Close");
  RootImg = CommonExtension::Find<engine::UIImage>(panel, "Root");
  NameTmp = CommonExtension::Find<engine::Text>(panel, "Root/Name");
  AttributeUITmp = panel.Find("Root/BaseInfo/AttributeUI");
  BaseInfoImg = CommonExtension::Find<engine::UIImage>(panel, "Root/BaseInfo");
  ViewportImg = CommonExtension::Find<engine::UIImage>(panel, "Root/Scroll View/Viewport");
  HighInfoTgeGroup = CommonExtension::Find<engine::ToggleGroup>(panel, "Root/Scroll View/Viewport/HighInfo");
}

void AttributePanel::Init() {
  PopupPanel::Init();
  Bind(CloseBtn, &AttributePanel::CloseBtnCB);

  // The rows are placed on the layout for their items; they get their models here.
  const WorldModel* world = DataContral::CurrentWorld();
  std::vector<BaseItemCom*> rows;
  gameObject().GetComponentsInChildren(rows, true);
  for (BaseItemCom* row : rows) {
    BaseItemModel* item = world && world->Evolve ? world->Evolve->GetItem(row->Item) : nullptr;
    if (item) {
      row->Init(*item);
    } else {
      engine::Log::Error("AttributePanel: no item " + std::to_string(row->Item) + " for the row '" +
                         row->gameObject().name() + "'");
      row->gameObject().SetActive(false);
    }
  }

  gameObject().GetComponentsInChildren(bonuses_, true);
  RefreshBonuses();
  EvtDispatcher::AddListener(Events::OnAttributeRefresh, this, &AttributePanel::OnAttributeRefresh);
  listening_ = true;
}

void AttributePanel::RefreshBonuses() {
  for (BaseAttributeItem* bonus : bonuses_) bonus->RefreshValue(EvolveModel::GetAttribute(bonus->Attribute));
}

void AttributePanel::OnAttributeRefresh(const EvtArgs&) { RefreshBonuses(); }

void AttributePanel::CloseBtnCB() { UIRoot::Inst->Close<AttributePanel>(true); }

void AttributePanel::OnClose() {
  if (listening_) EvtDispatcher::RemoveListener(Events::OnAttributeRefresh, this, &AttributePanel::OnAttributeRefresh);
  listening_ = false;
}

}  // namespace game
