/*
 * Hands out objects by template name, reusing parked ones before building new ones. Each template
 * keeps a stack of parked ids, and instances_ records for every known id its template name and
 * whether it is parked; Build, Spawn, Park and Despawn keep the two in step. Objects may be
 * destroyed elsewhere at any time, so the pool stores ids and resolves them on use. Ids that no
 * longer resolve are dropped when met or in a periodic sweep. Templates added before Awake are
 * only recorded, and their preloading waits for it.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// An object already marked for destruction counts as gone, so it is never handed out or counted.
// The cast relies on callers passing only ids of GameObjects.
GameObject* LiveObject(ObjectId id) {
  auto* object = static_cast<GameObject*>(Object::Resolve(id));
  return object && !object->IsDestroying() ? object : nullptr;
}

}  // namespace

// ---- templates ------------------------------------------------------------------------------

void ObjectPool::AddTemplate(PoolTemplateDef def) {
  if (def.name.empty()) {
    Log::Error("object pool: a template needs a name; ignored");
    return;
  }
  def.preload = std::max(def.preload, 0);
  def.limit = std::max(def.limit, -1);
  // Copied because def is moved from below while the name is still needed.
  const std::string name = def.name;
  // Redeclaring a name finds the existing entry and replaces its definition, leaving its list of
  // parked ids in place.
  auto [it, inserted] = templates_.try_emplace(name);
  Template& t = it->second;
  t.def = std::move(def);
  t.position.reset();
  t.failed = false;
  // Lets a name that was reported missing be looked up again, and reported again if need be.
  std::erase(missingReported_, name);
  if (awake_ && t.def.preload > 0) Preload(name, t.def.preload);
}

void ObjectPool::AddPrefabTemplate(std::string name, std::string prefabPath, int preload, int limit) {
  PoolTemplateDef def;
  def.name = std::move(name);
  // A prefab template is just a node that refers to the file, so Build handles both kinds the same
  // way.
  def.node = nlohmann::json{{"prefab", prefabPath}};
  def.file = prefabPath;
  def.preload = preload;
  def.limit = limit;
  AddTemplate(std::move(def));
}

// Declared templates win over folders. A prefab found in a folder is registered as a template, so
// the next lookup ends at the map. Names already reported missing skip the folder search, which
// spares repeated file checks until AddTemplate clears them.
ObjectPool::Template* ObjectPool::FindTemplate(std::string_view name) {
  if (auto it = templates_.find(name); it != templates_.end()) return &it->second;
  if (std::find(missingReported_.begin(), missingReported_.end(), name) != missingReported_.end()) return nullptr;
  Resources& resources = Resources::Get();
  for (const std::string& folder : folders) {
    // "Coin" in folder "UI/Pool" becomes "UI/Pool/Coin"; an empty folder name gives plain "Coin".
    std::string path = folder.empty() ? std::string(name) : folder + "/" + std::string(name);
    if (!resources.Exists(path, ResourceKind::Prefab)) continue;
    AddPrefabTemplate(std::string(name), std::move(path));
    return &templates_.find(name)->second;
  }
  return nullptr;
}

bool ObjectPool::HasTemplate(std::string_view name) { return FindTemplate(name) != nullptr; }

GameObject* ObjectPool::Build(Template& t) {
  // A failed template stays failed until it is declared again, so repeated spawns neither retry
  // nor repeat the error.
  if (t.failed) return nullptr;
  Resources& resources = Resources::Get();
  if (!t.def.node.is_object()) {
    resources.errors().Add({t.def.file, t.def.pointer, "pool template \"" + t.def.name + "\" must be an object node"});
    t.failed = true;
    return nullptr;
  }
  // A template made of a missing prefab would build as an empty object: refuse it instead
  // (LoadJson has reported why).
  if (auto prefab = t.def.node.find("prefab"); prefab != t.def.node.end() && prefab->is_string() &&
                                               !resources.LoadJson(prefab->get<std::string>())) {
    Log::Error("object pool \"" + gameObject().name() + "\": template \"" + t.def.name + "\" cannot be built");
    t.failed = true;
    return nullptr;
  }
  // Built inactive, so that no hook runs until the object is handed out.
  nlohmann::json node = t.def.node;
  // Set on a copy, so the definition keeps what was authored.
  node["active"] = false;
  node["name"] = t.def.name;
  GameObject* object = resources.InstantiateNode(node, t.def.file, t.def.pointer, &Holder());
  if (!object) {
    t.failed = true;
    return nullptr;
  }
  // Taken from the first instance while it is still inactive and unmoved. Spawn puts these values
  // back on reused objects.
  if (!t.position) {
    const Transform& tr = object->transform();
    t.position = tr.localPosition();
    t.rotation = tr.localRotation();
    t.scale = tr.localScale();
  }
  // Recorded as parked although it is not on the parked stack yet: Preload pushes it there, while
  // Spawn clears the flag and hands it out directly.
  instances_[object->Id()] = Instance{t.def.name, true};
  return object;
}

// ---- spawning -------------------------------------------------------------------------------

GameObject* ObjectPool::Spawn(std::string_view name, GameObject* parent) {
  Template* t = FindTemplate(name);
  if (!t) {
    // Each missing name is logged once; putting it on this list also stops FindTemplate from
    // searching the folders for it.
    if (std::find(missingReported_.begin(), missingReported_.end(), name) == missingReported_.end()) {
      missingReported_.emplace_back(name);
      Log::Error("object pool \"" + gameObject().name() + "\" has no template \"" + std::string(name) + "\"");
    }
    return nullptr;
  }
  GameObject* object = nullptr;
  // Takes the most recently parked object first. Ids of objects destroyed while parked are
  // discarded with their records until a live one turns up or the stack is empty.
  while (!object && !t->parked.empty()) {
    const ObjectId id = t->parked.back();
    t->parked.pop_back();
    object = LiveObject(id);
    if (!object) instances_.erase(id);
  }
  if (!object) object = Build(*t);
  if (!object) return nullptr;

  // Cleared before activation, so an OnEnable that gives the object straight back is not told it
  // was already parked.
  instances_[object->Id()].parked = false;
  // A parent on its way out would take the object with it, so the pool's own object is used
  // instead.
  if (parent && parent->IsDestroying()) parent = nullptr;
  object->SetParent(parent ? parent : &Holder(), /*worldPositionStays=*/false);
  Transform& tr = object->transform();
  tr.SetLocalPosition(*t->position);
  tr.SetLocalRotation(t->rotation);
  tr.SetLocalScale(t->scale);
  // Activated last, so that OnEnable sees the final parent and transform.
  object->SetActive(true);

  // Objects destroyed outside the pool leave records behind; sweeping only at a threshold avoids
  // checking every record on each spawn.
  if (instances_.size() >= pruneAt_) PruneDead();
  return object;
}

void ObjectPool::Park(GameObject& object, Instance& instance, Template& t) {
  // Marked first: OnDisable below may try to give the object back again.
  instance.parked = true;
  t.parked.push_back(object.Id());
  object.SetActive(false);
  object.SetParent(&Holder(), /*worldPositionStays=*/false);
}

// True means the pool took the object, whether it was parked or destroyed, so the caller should
// let go of it either way.
bool ObjectPool::Despawn(GameObject* object) {
  if (!object) return false;
  auto it = instances_.find(object->Id());
  if (it == instances_.end()) {
    Log::Warning("object pool \"" + gameObject().name() + "\" did not spawn \"" + object->name() +
                 "\"; it is left alone");
    return false;
  }
  if (it->second.parked) {
    Log::Warning("object pool \"" + gameObject().name() + "\": \"" + object->name() + "\" was already given back");
    return false;
  }
  // Already being destroyed, so only its record is dropped, without a warning.
  if (object->IsDestroying()) {
    instances_.erase(it);
    return false;
  }
  auto t = templates_.find(it->second.name);
  if (t == templates_.end()) {
    instances_.erase(it);
    GameObject::Destroy(object);
    return true;
  }
  // With a limit of 16 and 16 live objects parked, the next one is destroyed. A limit of 0 parks
  // nothing given back, and -1 skips the test. The record goes first, so Owns is false at once.
  if (t->second.def.limit >= 0 && ParkedCount(t->first) >= t->second.def.limit) {
    instances_.erase(it);
    GameObject::Destroy(object);
    return true;
  }
  Park(*object, it->second, t->second);
  return true;
}

void ObjectPool::DespawnAll() {
  // Ids are collected first because Despawn can erase records and the hooks it triggers can add
  // some, which would upset a loop over the map. Each id is resolved again below, since an earlier
  // hook may have destroyed a later object.
  std::vector<ObjectId> spawned;
  for (const auto& [id, instance] : instances_)
    if (!instance.parked) spawned.push_back(id);
  for (ObjectId id : spawned)
    if (GameObject* object = LiveObject(id)) Despawn(object);
  PruneDead();
}

// The count is a target, not an addition: with 3 parked and a count of 4, one is made. The
// template's limit is not consulted here.
int ObjectPool::Preload(std::string_view name, int count) {
  Template* t = FindTemplate(name);
  if (!t) return 0;
  int made = 0;
  while (ParkedCount(name) < count) {
    GameObject* object = Build(*t);
    // Without this exit a template that cannot be built would keep the loop running forever.
    if (!object) break;
    t->parked.push_back(object->Id());
    ++made;
  }
  return made;
}

// ---- queries --------------------------------------------------------------------------------

bool ObjectPool::Owns(const GameObject* object) const {
  return object && !object->IsDestroying() && instances_.contains(object->Id());
}

bool ObjectPool::IsSpawned(const GameObject* object) const {
  if (!Owns(object)) return false;
  // Owns has just confirmed the record, so at() cannot throw.
  return !instances_.at(object->Id()).parked;
}

int ObjectPool::SpawnedCount(std::string_view name) const {
  int n = 0;
  for (const auto& [id, instance] : instances_)
    if (!instance.parked && instance.name == name && LiveObject(id)) ++n;
  return n;
}

int ObjectPool::ParkedCount(std::string_view name) const {
  // Looks only at registered templates, so a query never pulls one in from the folders.
  auto it = templates_.find(name);
  if (it == templates_.end()) return 0;
  return static_cast<int>(std::count_if(it->second.parked.begin(), it->second.parked.end(),
                                        [](ObjectId id) { return LiveObject(id) != nullptr; }));
}

int ObjectPool::InstanceCount() const {
  return static_cast<int>(std::count_if(instances_.begin(), instances_.end(),
                                        [](const auto& entry) { return LiveObject(entry.first) != nullptr; }));
}

// Sweeps both the records and the parked stacks, then sets the next threshold to twice what is
// left, but at least 64: 100 survivors give 200, 10 give 64.
void ObjectPool::PruneDead() {
  std::erase_if(instances_, [](const auto& entry) { return LiveObject(entry.first) == nullptr; });
  for (auto& [name, t] : templates_)
    std::erase_if(t.parked, [](ObjectId id) { return LiveObject(id) == nullptr; });
  pruneAt_ = std::max<size_t>(64, instances_.size() * 2);
}

GameObject& ObjectPool::Holder() { return gameObject(); }

// ---- lifecycle ------------------------------------------------------------------------------

void ObjectPool::Awake() {
  // From here on AddTemplate preloads by itself; the loop below catches up on templates declared
  // earlier.
  awake_ = true;
  if (persistent) GameObject::DontDestroyOnLoad(&gameObject());
  for (auto& [name, t] : templates_)
    if (t.def.preload > 0) Preload(name, t.def.preload);
}

void ObjectPool::OnDestroy() {
  // Parked objects and those spawned under the pool go with its object; the rest now belong to
  // wherever they were put.
  instances_.clear();
  for (auto& [name, t] : templates_) t.parked.clear();
}

void ObjectPool::ReadFields(ObjectPool& pool, FieldReader& fields) {
  fields.Read("persistent", pool.persistent);
  fields.Read("folders", pool.folders);
  // Holds names from this list only, so replacing a template that was added in code is not
  // reported as a duplicate.
  std::vector<std::string> seen;
  for (FieldReader& entry : fields.Objects("templates")) {
    PoolTemplateDef def;
    if (!entry.Require("name", def.name)) continue;
    if (std::find(seen.begin(), seen.end(), def.name) != seen.end()) {
      entry.Error("name", "template \"" + def.name + "\" is declared twice; the later one is used");
    }
    seen.push_back(def.name);
    // AddTemplate would clamp a bad number silently; checking here as well lets the error point at
    // the field in the content.
    if (entry.Read("preload", def.preload) && def.preload < 0) {
      entry.Error("preload", "expected 0 or more; using 0");
      def.preload = 0;
    }
    if (entry.Read("limit", def.limit) && def.limit < -1) {
      entry.Error("limit", "expected -1 (no limit) or more; using -1");
      def.limit = -1;
    }
    const bool hasNode = entry.Has("node");
    const bool hasPrefab = entry.Has("prefab");
    // Equal flags mean both or neither were given. The entry is skipped and the rest of the list
    // still loads.
    if (hasNode == hasPrefab) {
      entry.Error(hasNode ? "prefab" : "name", "a template needs exactly one of \"node\" and \"prefab\"");
      entry.ReportUnread({"node", "prefab"});
      continue;
    }
    def.file = entry.file();
    if (hasPrefab) {
      std::string path;
      if (!entry.Read("prefab", path)) continue;
      def.node = nlohmann::json{{"prefab", path}};
      def.pointer = entry.pointer();
    } else {
      auto node = entry.Object("node");
      if (!node) continue;
      def.node = node->json();
      // Build errors then point at the inline node itself; for a prefab they point at the whole
      // entry.
      def.pointer = node->pointer();
    }
    entry.ReportUnread();
    pool.AddTemplate(std::move(def));
  }
}

}  // namespace engine
