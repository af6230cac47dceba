#pragma once
// Registers every component type the game's content names and installs the level's screens
// (GameLevelScreens) in the running engine; and the game's run settings.

#include <string>

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry);

struct GameSettings {
  std::string saveDir;  // empty: the platform default ($XDG_DATA_HOME/panflip)
};
void ConfigureGame(const GameSettings& settings);

}  // namespace game
