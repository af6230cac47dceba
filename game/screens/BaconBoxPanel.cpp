/*
 * Closes the popup through the panel stack; the back button takes that same path.
 */
#include "game/screens/BaconBoxPanel.h"

#include "game/ui/core/UIRoot.h"

namespace game {

void BaconBoxPanel::BackBtnCB() { CloseBtnCB(); }

void BaconBoxPanel::CloseBtnCB() {
  if (UIRoot::Inst) UIRoot::Inst->Close<BaconBoxPanel>(true);
}

}  // namespace game
