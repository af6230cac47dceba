#pragma once
// The scenes the game loads after boot. The engine scene to load has exactly the member's name.

#include <string_view>

namespace game {

enum class SceneType : int {
  ReadyScene = 0,  // the home scene
  MainScene = 1,   // the level scene, for every level mode
  DayScene = 2,    // declared, never loaded
};

constexpr std::string_view SceneName(SceneType type) {
  switch (type) {
    case SceneType::ReadyScene: return "ReadyScene";
    case SceneType::MainScene: return "MainScene";
    case SceneType::DayScene: return "DayScene";
  }
  return "";
}

}  // namespace game
