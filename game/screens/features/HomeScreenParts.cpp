/*
 * Hides the home screen's middle group and currency bar after looking the panel up by name in
 * UIRoot, and quietly does nothing while UIRoot or the panel is absent.
 */
#include "game/screens/features/HomeScreenParts.h"

#include "engine/core/GameObject.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"

namespace game {

void HomeScreenParts::HideForChallenge() {
  BasePanel* home = UIRoot::Inst ? UIRoot::Inst->GetPanel(UIRoot::kMainPanelName) : nullptr;
  if (!home) return;
  CommonExtension::SetActiveBetter(home->gameObject().Find(kMiddlePath), false);
  CommonExtension::SetActiveBetter(home->gameObject().Find(kCurrencyPath), false);
}

}  // namespace game
