#pragma once
// A pool of reusable objects, as a component on the object that keeps them. Objects are made
// from templates named in content and handed out by name; when given back they are parked
// inactive under the pool's object instead of being destroyed. With `persistent` (the default)
// the pool's object survives scene loads, and with it every parked object and every object
// spawned without a parent, so something spawned in one scene may be given back in another.
//
// Content ("type": "ObjectPool"):
//   "persistent": true,                       // keep the pool across scene loads
//   "folders": ["UI/Pool"],                   // names not listed below are looked up as the
//                                             // prefab <folder>/<name>, in order
//   "templates": [
//     { "name": "Spark", "preload": 4, "limit": 16,
//       "node": { ...a prefab node... } },     // the object, written inline
//     { "name": "Coin", "prefab": "Pool/Coin" } // or a prefab file
//   ]
// `preload` instances are made when the pool wakes (default 0); at most `limit` are kept
// parked, more are destroyed when given back (default -1: no limit).
//
// Every spawn resets the object's local position, rotation and scale to the template's, puts
// it under the given parent (else under the pool) and activates it, so its OnEnable runs each
// time it is handed out. An object destroyed while spawned (with its scene, say) is simply
// forgotten.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class FieldReader;
class GameObject;

struct PoolTemplateDef {
  std::string name;
  // A prefab node (see PrefabInstantiator.h); {"prefab": "Path"} builds a prefab file.
  nlohmann::json node = nlohmann::json::object();
  // Where the node was written, for content errors ("Pool/Pool_Sound.json", "/components/0/...").
  std::string file = "<code>";
  std::string pointer;
  int preload = 0;  // instances made up front, >= 0
  int limit = -1;   // most parked at once; -1 = no limit
};

class ObjectPool : public Component {
 public:
  bool persistent = true;
  std::vector<std::string> folders;

  // Declares a template; a later one of the same name replaces it (its objects stay the
  // pool's). Preloading happens now if the pool is awake, else when it wakes.
  void AddTemplate(PoolTemplateDef def);
  // A template made from the prefab file at `prefabPath`.
  void AddPrefabTemplate(std::string name, std::string prefabPath, int preload = 0, int limit = -1);
  // Declared, or found in one of the folders.
  bool HasTemplate(std::string_view name);

  // An active instance of `name` under `parent` (null: under the pool). Null, with a log line,
  // when there is no such template or it cannot be built.
  GameObject* Spawn(std::string_view name, GameObject* parent = nullptr);
  // Parks a spawned object: deactivates it and moves it under the pool. False (and a log line)
  // for an object this pool did not spawn or has already parked; the object is left alone.
  bool Despawn(GameObject* object);
  // Parks every spawned object that still exists.
  void DespawnAll();
  // Makes instances until `count` are parked; the number made.
  int Preload(std::string_view name, int count);

  // The object came from this pool and is still alive (spawned or parked).
  bool Owns(const GameObject* object) const;
  bool IsSpawned(const GameObject* object) const;
  int SpawnedCount(std::string_view name) const;
  int ParkedCount(std::string_view name) const;
  // Instances alive, spawned and parked, of every template.
  int InstanceCount() const;

  void Awake() override;
  void OnDestroy() override;

  // Field reader for the component registry.
  static void ReadFields(ObjectPool& pool, FieldReader& fields);

 private:
  struct Template {
    PoolTemplateDef def;
    // The authored local transform, taken from the first instance.
    std::optional<Vec3> position;
    float rotation = 0;
    Vec3 scale = Vec3::One();
    std::vector<ObjectId> parked;  // most recently parked last
    bool failed = false;           // the node could not be built; reported once
  };
  struct Instance {
    std::string name;
    bool parked = false;
  };

  Template* FindTemplate(std::string_view name);
  GameObject* Build(Template& t);
  void Park(GameObject& object, Instance& instance, Template& t);
  void PruneDead();
  GameObject& Holder();

  std::map<std::string, Template, std::less<>> templates_;
  std::unordered_map<ObjectId, Instance> instances_;
  std::vector<std::string> missingReported_;
  size_t pruneAt_ = 64;  // instance count at which dead entries are swept next
  bool awake_ = false;
};

}  // namespace engine
