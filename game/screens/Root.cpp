#include "game/screens/Root.h"

#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"

namespace game {

void Root::Awake() {
  engine::GameObject& o = gameObject();
  NameTmp = CommonExtension::Find<engine::Text>(o, "Name");
  CloseBtn = CommonExtension::Find<engine::Button>(o, "Close");
  InfoTmp = CommonExtension::Find<engine::Text>(o, "Info");
  ViewportImg = CommonExtension::Find<engine::UIImage>(o, "Scroll View/Viewport");
  KingItemTra = CommonExtension::FindObject(o, "Scroll View/Viewport/Content/KingItem");
  ContentTra = CommonExtension::FindObject(o, "Scroll View/Viewport/Content");
}

void Root::Init() {
  BasePanel::Init();
  Bind(CloseBtn, &Root::CloseBtnCB);
}

void Root::CloseBtnCB() {
  if (UIRoot::Inst) UIRoot::Inst->Close<Root>(true);
}

}  // namespace game
