/*
 * Finds the parts of a list screen and wires its close button, leaving the title, information and
 * entries untouched.
 */
#include "game/screens/Root.h"

#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/ui/core/UIRoot.h"

namespace game {

void Root::Awake() {
  using system_screens::Child;
  using system_screens::Part;
  engine::GameObject& o = gameObject();
  NameTmp = Part<engine::Text>(o, "Name", kPanelName);
  CloseBtn = Part<engine::Button>(o, "Close", kPanelName);
  InfoTmp = Part<engine::Text>(o, "Info", kPanelName);
  ViewportImg = Part<engine::UIImage>(o, "Scroll View/Viewport", kPanelName);
  KingItemTra = Child(o, "Scroll View/Viewport/Content/KingItem", kPanelName);
  ContentTra = Child(o, "Scroll View/Viewport/Content", kPanelName);
}

void Root::Init() {
  BasePanel::Init();
  const engine::Ref<Root> self = this;
  // The Ref is tested before the handler runs, because the binding could be called after the panel
  // has been destroyed; Close removes the listener in the normal case.
  close_.Bind(CloseBtn, [self] {
    if (self) self->CloseBtnCB();
  });
}

void Root::Close() {
  BasePanel::Close();
  close_.Unbind();
}

void Root::CloseBtnCB() {
  if (UIRoot::Inst) UIRoot::Inst->Close<Root>(true);
}

}  // namespace game
