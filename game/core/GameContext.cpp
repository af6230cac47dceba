#include "game/core/GameContext.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace game {

namespace {
// Never destroyed, only cleared (ResetGameState): its values' teardown reaches back into it,
// which a function-local static that is being destroyed at exit cannot allow.
GameContext& Standalone() {
  static auto* context = new GameContext();
  return *context;
}
}  // namespace

GameContext::GameContext(engine::Engine& engine) { engine.Subsystem<engine::EventSystem>(); }

GameContext& GameContext::Get() {
  if (engine::Engine::HasCurrent()) return engine::Engine::Current().Subsystem<GameContext>();
  return Standalone();
}

void GameContext::ClearStandalone() { Standalone().Clear(); }

void GameContext::Clear() {
  while (!slots_.empty()) {
    auto next = slots_.begin();
    for (auto it = slots_.begin(); it != slots_.end(); ++it) {
      const Held& a = it->second;
      const Held& b = next->second;
      if (a.teardown < b.teardown || (a.teardown == b.teardown && a.order > b.order)) next = it;
    }
    const std::type_index key = next->first;
    const Held held = next->second;
    held.destroy(held.value);  // still in its slot: its teardown may reach it
    slots_.erase(key);
  }
}

}  // namespace game
