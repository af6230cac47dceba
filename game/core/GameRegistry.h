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
  // Whether a new player's first level shows how to play. Off for runs whose input is replayed
  // or recorded to be replayed: they play exactly the input they are given.
  bool firstPlayTutorial = false;
};
void ConfigureGame(const GameSettings& settings);

}  // namespace game
