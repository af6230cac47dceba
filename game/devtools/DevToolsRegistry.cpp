#include "game/devtools/DevToolsRegistry.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/devtools/DebugBtn.h"
#include "game/devtools/DebugPanel.h"
#include "game/devtools/DevTools.h"
#include "game/devtools/Foo.h"
#include "game/devtools/SwitchLevel.h"
#include "game/ui/core/PanelComponents.h"

namespace game {

void RegisterDevTools(engine::ComponentRegistry& registry) {
  RegisterPanel<DebugPanel>(registry);
  registry.Register<DebugBtn>("DebugBtn", &DebugBtn::ReadFields);
  registry.Register<SwitchLevel>("SwitchLevel", &SwitchLevel::ReadFields);
  registry.Register<Foo>("Foo", &Foo::ReadFields);
}

}  // namespace game
