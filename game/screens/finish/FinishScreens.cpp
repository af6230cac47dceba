#include "game/screens/finish/FinishScreens.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/screens/finish/FinishPanel.h"
#include "game/screens/finish/RibbonConfetti.h"
#include "game/ui/core/PanelComponents.h"

namespace game {

void RegisterFinishScreens(engine::ComponentRegistry& registry) {
  RegisterPanel<FinishPanel>(registry);
  registry.Register<RibbonConfetti>("RibbonConfetti", &RibbonConfetti::ReadFields);
}

}  // namespace game
