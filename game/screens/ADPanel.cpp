#include "game/screens/ADPanel.h"

#include "game/ads/SDKManager.h"
#include "game/screens/SystemScreens.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"

namespace game {

void ADPanel::ConnectWaitingPanel() {
  SDKManager::ShowWaitingPanel = [] {
    if (UIRoot::Inst) UIRoot::Inst->Add<ADPanel>();
  };
  SDKManager::HideWaitingPanel = [] {
    if (UIRoot::Inst) UIRoot::Inst->Close<ADPanel>(true);
  };
}

void ADPanel::Awake() { RootTra = CommonExtension::FindObject(gameObject(), "Root"); }

void ADPanel::CloseBtnCB() {
  if (UIRoot::Inst) UIRoot::Inst->Close<ADPanel>(true);
}

}  // namespace game
