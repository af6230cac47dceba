#pragma once
// The scene loader every change of screen that replaces the world goes through.

#include <functional>

#include "game/core/GameContext.h"
#include "game/core/LevelType.h"
#include "game/scenes/SceneType.h"

namespace game {

class SceneControl {
 public:
  using Action = std::function<void()>;

  // One callback waiting for the next level controller to start; replaced by every load request.
  static inline ContextHook<struct SceneStartHook, Action> SceneStartCB;

  // The load used once at boot: optionally with the loading screen.
  static void LoadScene(SceneType sceneType, LevelType levelType, bool showLoad, Action cb);
  // Every later load: behind the fade mask, opaque at once, fading out over 0.5 s after the load.
  static void LoadSceneFast(SceneType sceneType, LevelType levelType, Action cb);

  // Level controllers call this at their first frame: runs and clears SceneStartCB.
  static void ConsumeSceneStartCB();
};

}  // namespace game
