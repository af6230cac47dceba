#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Resources.h"

namespace engine {

void SceneManager::LoadScene(std::string name) { pending_ = std::move(name); }

void SceneManager::PerformPendingLoad() {
  if (pending_.empty()) return;
  std::string name;
  name.swap(pending_);
  LoadSceneNow(name);
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  engine_.DestroySceneObjects();
  active_ = name;
  // A scene's physics steps start from its load: the first one comes 0.02 s of game time after
  // it, whatever time earlier scenes left over. A level then steps the same way however long the
  // boot and the screens before it took, which is what lets a level played in the game match the
  // same level played alone (replays, the level solver).
  TimeState& time = engine_.time();
  time.fixedTime = time.time;
  Resources& res = engine_.resources();
  const std::string path = "Scenes/" + name;
  const nlohmann::json* doc = res.LoadJson(path, ResourceKind::Prefab);
  bool ok = doc != nullptr;
  if (doc) {
    const std::string file = res.DisplayName(path, ResourceKind::Prefab);
    FieldReader scene(*doc, file, "", res.errors());
    if (!doc->is_object()) {
      res.errors().Add({file, "", "expected a scene object with \"objects\""});
      ok = false;
    } else {
      for (FieldReader& node : scene.Objects("objects")) {
        res.InstantiateNode(node.json(), file, node.pointer(), nullptr);
      }
      scene.ReportUnread({"comment"});
    }
  }
  if (!ok) Log::Error("scene \"" + name + "\" could not be loaded; it is empty");
  for (auto& listener : std::vector<LoadedListener>(listeners_)) listener(name);
  return ok;
}

}  // namespace engine
