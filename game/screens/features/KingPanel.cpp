#include "game/screens/features/KingPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ObjectCloner.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/config/GameConfigurations.h"
#include "game/persistence/DataContral.h"
#include "game/screens/features/KingItem.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"

namespace game {

void KingPanel::Awake() {
  engine::GameObject& panel = gameObject();
  CloseBtn = CommonExtension::Find<engine::Button>(panel, "Root/Close");
  if (engine::GameObject* content = panel.Find("Root/Scroll View/Viewport/Content")) ContentTra = &content->transform();
  KingItemImg = CommonExtension::Find<engine::UIImage>(panel, "Root/Scroll View/Viewport/Content/KingItem");
  RootImg = CommonExtension::Find<engine::UIImage>(panel, "Root");
  NameTmp = CommonExtension::Find<engine::Text>(panel, "Root/Name");
  InfoTmp = CommonExtension::Find<engine::Text>(panel, "Root/Info");
  ViewportImg = CommonExtension::Find<engine::UIImage>(panel, "Root/Scroll View/Viewport");
  // Hidden before Init clones it, so that the template does not show as an empty row; the copies
  // are switched on one by one.
  if (KingItemImg) KingItemImg->gameObject().SetActive(false);
}

void KingPanel::Init() {
  PopupPanel::Init();
  const engine::Ref<KingPanel> self = this;
  Bind(CloseBtn, [self] {
    if (self) self->CloseBtnCB();
  });
  if (!ContentTra || !KingItemImg || !KingItemImg->gameObject().GetComponent<KingItem>()) {
    engine::Log::Error("KingPanel: the layout has no template row \"Root/Scroll View/Viewport/Content/KingItem\"");
    return;
  }
  if (!DataContral::HasExcleData()) {
    engine::Log::Error("KingPanel: the configuration is not loaded");
    return;
  }
  for (const KingLevelData& record : DataContral::ExcleData().m_KingLevelData) {
    engine::GameObject* copy = engine::ObjectCloner::Clone(KingItemImg->gameObject(), &ContentTra->gameObject());
    copy->SetName("KingItem" + std::to_string(record.ID));
    copy->SetActive(true);
    KingItem* row = copy->GetComponent<KingItem>();
    row->Init(record);
    KingItems.push_back(row);
  }
}

void KingPanel::CloseBtnCB() { UIRoot::Inst->Close<KingPanel>(true); }

}  // namespace game
