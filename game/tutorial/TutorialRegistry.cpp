#include "game/tutorial/TutorialRegistry.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/tutorial/EventPermeate.h"
#include "game/tutorial/FocusMaterial.h"
#include "game/tutorial/TutorialPanel.h"
#include "game/ui/core/PanelComponents.h"

namespace game {

void RegisterTutorialComponents(engine::ComponentRegistry& registry) {
  RegisterPanel<TutorialPanel>(registry);
  registry.Register<FocusMaterial>("FocusMaterial", [](FocusMaterial& focus, engine::FieldReader& f) {
    engine::Color color = focus.color();
    if (f.Read("color", color)) focus.SetColor(color);
    bool raycast = focus.raycastTarget();
    if (f.Read("raycastTarget", raycast)) focus.SetRaycastTarget(raycast);
  });
  registry.Register<EventPermeate>("EventPermeate");
}

}  // namespace game
