#include "game/core/GameContext.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace game {

namespace {
GameContext& Standalone() {
  static GameContext context;
  return context;
}
}  // namespace

GameContext::GameContext(engine::Engine& engine) { engine.Subsystem<engine::EventSystem>(); }

GameContext& GameContext::Get() {
  if (engine::Engine::HasCurrent()) return engine::Engine::Current().Subsystem<GameContext>();
  return Standalone();
}

void GameContext::ClearStandalone() { Standalone().Clear(); }

}  // namespace game
