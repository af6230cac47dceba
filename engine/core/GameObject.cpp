#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Children go first so that every destructor still sees a valid parent.
  while (!children_.empty()) children_.pop_back();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  Engine& engine = Engine::Current();
  std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
  GameObject* raw = object.get();
  if (parent) {
    object->parent_ = parent;
    object->UpdateActiveInHierarchy(parent->activeInHierarchy_);
    parent->children_.push_back(std::move(object));
  } else {
    engine.AdoptRoot(std::move(object));
  }
  return raw;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Warning("layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0-31; clamped");
    layer = std::clamp(layer, 0, 31);
  }
  layer_ = layer;
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_;
  for (auto& child : children_) child->UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy_;
  activeSelf_ = active;
  UpdateActiveInHierarchy(!parent_ || parent_->activeInHierarchy_);
  // Under an inactive parent only activeSelf_ changes, and the hooks run when the parent is
  // activated.
  if (was != activeInHierarchy_) PropagateActivation(activeInHierarchy_);
}

void GameObject::PropagateActivation(bool nowActive) {
  Engine& engine = Engine::Current();
  // Index loops: a hook may add components or children while we walk.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->IsDestroying()) continue;
    if (nowActive) {
      c->RunAwake();
      // Awake may have deactivated us again.
      if (!activeInHierarchy_) return;
      c->RunEnable();
    } else {
      c->RunDisable();
      // Routines stop even for a disabled component, which RunDisable passes over.
      engine.routines().StopAll(c->Id());
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    GameObject* child = children_[i].get();
    // A child switched off by itself was inactive before and stays so, hence no hooks for its
    // branch.
    if (child->activeSelf_ && !child->IsDestroying()) child->PropagateActivation(nowActive);
  }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("cannot move '" + name_ + "' under its own descendant '" + parent->name_ + "'");
      return;
    }
  }
  Engine& engine = Engine::Current();
  const Vec3 worldPos = transform_.position();
  const float worldRot = transform_.rotation();
  const Vec3 worldScale = transform_.lossyScale();

  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    self = std::move(*it);
    siblings.erase(it);
  } else {
    self = engine.ReleaseRoot(this);
  }
  parent_ = parent;
  transform_.RenewShapeStamp();
  if (parent) {
    parent->children_.push_back(std::move(self));
  } else {
    engine.AdoptRoot(std::move(self));
  }

  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
    const Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3::One();
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    transform_.SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }

  const bool was = activeInHierarchy_;
  UpdateActiveInHierarchy(!parent_ || parent_->activeInHierarchy_);
  if (was != activeInHierarchy_) PropagateActivation(activeInHierarchy_);
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : Engine::Current().roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
  if (it == list.end()) return;
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  // The index counts positions after removal: in A, B, C, moving A to 2 leaves B, C with size 2
  // and gives B, C, A. Larger values also go last, and negative ones first.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, std::move(self));
}

int GameObject::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : Engine::Current().roots();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

// Takes the first live child of each name and never backtracks: if only the second of two children
// called a holds b, a/b returns null. An empty path returns this object, and empty steps, as in
// a//b, are skipped.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (step.empty()) continue;
    const GameObject* next = nullptr;
    for (const auto& child : node->children_) {
      if (child->name_ == step && !child->IsDestroying()) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
  }
  return const_cast<GameObject*>(node);
}

bool GameObject::IsChildOf(const GameObject& other) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Only roots are tested for persistence when a scene is unloaded, so the object must become one.
  if (object->parent_) object->SetParent(nullptr, true);
  object->persistent_ = true;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  transform_.RenewShapeStamp();
  Engine::Current().RegisterBehaviour(raw);
  if (activeInHierarchy_) {
    raw->RunAwake();
    if (activeInHierarchy_ && !raw->IsDestroying()) raw->RunEnable();
  }
  return raw;
}

void GameObject::MarkDestroyingTree() {
  MarkDestroying();
  for (auto& c : components_) c->MarkDestroying();
  for (auto& child : children_) child->MarkDestroyingTree();
}

void GameObject::RunDestroyHooks() {
  Engine& engine = Engine::Current();
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    c->RunDisable();
    engine.routines().StopAll(c->Id());
  }
  // Children go through all their hooks between this object's OnDisable and its OnDestroy, so
  // OnDestroy runs from the leaves upward.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyHooks();
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->awoken_) c->OnDestroy();
  }
}

void GameObject::Destroy(Object* target) {
  if (!target || target->IsDestroying()) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    go->MarkDestroyingTree();
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    c->MarkDestroying();
    c->gameObject().transform().RenewShapeStamp();  // GetComponent no longer finds it
  }
  Engine::Current().QueueDestroy(target);
}

void GameObject::DestroyImmediate(Object* target) {
  if (!target) return;
  // An object already marked by Destroy is accepted here; its queued id later resolves to null.
  Engine::Current().DestroyNow(target);
}

}  // namespace engine
