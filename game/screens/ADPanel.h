#pragma once
// The waiting panel that covers the screen while a rewarded advertisement loads and plays: it
// has no controls and only keeps taps (and the back key) from reaching the screens below until
// the ads facade closes it.
//
// Layout "UI/ADPanel": "Root" (the message card).

#include "game/ui/core/BasePanel.h"

namespace game {

class ADPanel : public BasePanel {
  PANFLIP_PANEL(ADPanel)

 public:
  engine::GameObject* RootTra = nullptr;

  // Points SDKManager::ShowWaitingPanel / HideWaitingPanel at opening and closing this panel
  // through the panel stack (each a no-op while there is no UI root). RegisterSystemScreens
  // calls it.
  static void ConnectWaitingPanel();

  void Awake() override;
  void CloseBtnCB() override;
  // Only the facade ends the wait.
  engine::Button* BackControl() override { return nullptr; }
};

}  // namespace game
