#include "game/ui/core/BottomPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/core/UIRoot.h"

namespace game {

void BottomPanel::Init() {
  BasePanel::Init();
  BasePanel* home = UIRoot::Inst ? UIRoot::Inst->GetPanel(UIRoot::kMainPanelName) : nullptr;
  if (!home) {
    // Opened without the home screen: the sheet keeps the order it was given.
    engine::Log::Warning("BottomPanel: \"" + gameObject().name() + "\" opened without the home screen");
    return;
  }
  SetCurrentSortLayer(home->GetCurrentSortLayer() + 1);
}

}  // namespace game
