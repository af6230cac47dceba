#pragma once
// Scenes by name. A scene is the file "Scenes/<name>.json" of the content folder: a list of root
// objects in the prefab format. Loading replaces every object not marked to survive scene loads;
// the load happens at the end of the frame in which it was requested.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Engine;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  // Requests a load at the end of this frame; a later request in the same frame wins.
  void LoadScene(std::string name);
  // Loads at once (start-up, tests). Returns false when the scene file could not be read; the
  // old scene is gone either way, as with a deferred load.
  bool LoadSceneNow(const std::string& name);
  bool HasPendingLoad() const { return !pending_.empty(); }
  const std::string& activeSceneName() const { return active_; }

  // Called after every load with the scene's name.
  using LoadedListener = std::function<void(const std::string&)>;
  void AddLoadedListener(LoadedListener listener) { listeners_.push_back(std::move(listener)); }

  // Engine hook: performs a pending load.
  void PerformPendingLoad();

 private:
  Engine& engine_;
  std::string active_;
  std::string pending_;
  std::vector<LoadedListener> listeners_;
};

}  // namespace engine
