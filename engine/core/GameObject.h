#pragma once
// A node of the scene tree: a name, an active flag, a layer, a transform, components and
// children. A GameObject owns its children and its components; root objects are owned by the
// engine's scene. Create objects with GameObject::Create or by instantiating a prefab; refer to
// objects that may go away with Ref<GameObject>.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

class GameObject final : public Object {
 public:
  // Creates an active object at the root of the current scene, or as the last child of parent.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Layer 0-31; collision filtering and camera culling use it.
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  // Active and every parent active too.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  // Moves the object under `parent` (nullptr = scene root) as its last child. With
  // worldPositionStays the world position, rotation and scale are kept.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  void SetSiblingIndex(int index);
  int GetSiblingIndex() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  // A descendant by a path of names separated by '/', relative to this object ("Root/Close");
  // inactive objects are found too. Null when any step is missing.
  GameObject* Find(std::string_view path) const;
  // True when `other` is this object or one of its ancestors.
  bool IsChildOf(const GameObject& other) const;

  // Objects marked so survive scene loads (they are moved to the root first).
  static void DontDestroyOnLoad(GameObject* object);
  bool persistent() const { return persistent_; }

  // Adds a component; its Awake and OnEnable run at once when the object is active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Destroys an object (with its children) or a component at the end of the current update
  // phase; OnDisable and OnDestroy run first. Destroying twice is harmless.
  static void Destroy(Object* target);
  // Destroys at once. Never call it on an object whose hook is running.
  static void DestroyImmediate(Object* target);

 private:
  friend class Engine;
  friend class PrefabInstantiator;

  explicit GameObject(std::string name);

  void UpdateActiveInHierarchy(bool parentActive);
  // Runs Awake/OnEnable (becoming active) or OnDisable (becoming inactive) over the subtree.
  void PropagateActivation(bool nowActive);
  void MarkDestroyingTree();
  void RunDestroyHooks();

  std::string name_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  Transform transform_{*this};
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
