/*
 * Closes the panel under its own type, since the inherited CloseBtnCB closes FreeSkinPanel.
 */
#include "game/screens/features/FreeSkinPanel_Copy.h"

#include "game/ui/core/UIRoot.h"

namespace game {

void FreeSkinPanel_Copy::CloseBtnCB() { UIRoot::Inst->Close<FreeSkinPanel_Copy>(true); }

}  // namespace game
