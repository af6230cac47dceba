#include "game/screens/features/KingItem_Copy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/util/CommonExtension.h"

namespace game {

void KingItem_Copy::Awake() {
  engine::GameObject& row = gameObject();
  ADButtonBtn = CommonExtension::Find<engine::Button>(row, "ADButton");
  ADScaleTmp = CommonExtension::Find<engine::Text>(row, "ADButton/ADScale");
  GoBtn = CommonExtension::Find<engine::Button>(row, "Go");
  IconImg = CommonExtension::Find<engine::UIImage>(row, "Icon");
  LevelInfoTmp = CommonExtension::Find<engine::Text>(row, "LevelInfo");
  NameTmp = CommonExtension::Find<engine::Text>(row, "Name");
  if (engine::GameObject* lock = row.Find("Lock")) LockTra = &lock->transform();
  ChallengeImg = CommonExtension::Find<engine::UIImage>(row, "Challenge");
  ChallengeInfoTmp = CommonExtension::Find<engine::Text>(row, "Challenge/ChallengeInfo");
}

void KingItem_Copy::Init() {
  bindings_.UnbindAll();
  const engine::Ref<KingItem_Copy> self = this;
  bindings_.Bind(ADButtonBtn, [self] {
    if (self) self->ADButtonBtnCB();
  });
  bindings_.Bind(GoBtn, [self] {
    if (self) self->GoBtnCB();
  });
}

void KingItem_Copy::OnDestroy() { bindings_.UnbindAll(); }

}  // namespace game
