#pragma once
// Registers the developer tools' panel and components with the content registry:
//   DebugPanel (panel), DebugBtn, SwitchLevel ("SelectLv"), Foo ("button").

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterDevTools(engine::ComponentRegistry& registry);

}  // namespace game
