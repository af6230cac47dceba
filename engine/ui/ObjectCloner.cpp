/*
 * Builds the copy depth first beneath an inactive root, then gives the root the source's active
 * flag as the last step. Each object receives its transform and components before its children are
 * made.
 */
#include "engine/ui/ObjectCloner.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ICloneable.h"

namespace engine {
namespace {

void CopyInto(const GameObject& from, GameObject& to) {
  to.SetLayer(from.layer());
  const Transform& a = from.transform();
  Transform& b = to.transform();
  b.SetLocalPosition(a.localPosition());
  b.SetLocalRotation(a.localRotation());
  b.SetLocalScale(a.localScale());
  // Copied before the components are added, so they are attached to an object that already has its
  // rectangle.
  if (const RectTransformData* r = a.rectOrNull()) b.rect() = *r;
  for (const auto& c : from.components()) {
    if (c->IsDestroying()) continue;
    const auto* cloneable = dynamic_cast<const ICloneable*>(c.get());
    if (!cloneable) {
      Log::Warning("cloning '" + from.name() + "': its " + typeid(*c).name() +
                   " component cannot be cloned and is left out");
      continue;
    }
    std::unique_ptr<Component> copy = cloneable->Clone();
    // Clone carries over settings but not the enabled flag, which is set before the component is
    // attached.
    copy->SetEnabled(c->enabled());
    to.AddComponent(std::move(copy));
  }
  for (int i = 0; i < from.childCount(); ++i) {
    const GameObject* child = from.GetChild(i);
    if (child->IsDestroying()) continue;
    GameObject* made = GameObject::Create(child->name(), &to);
    // Setting a child active here does not make it active in the hierarchy, since the root above
    // is still inactive.
    made->SetActive(child->activeSelf());
    CopyInto(*child, *made);
  }
}

}  // namespace

GameObject* ObjectCloner::Clone(const GameObject& source, GameObject* parent) {
  GameObject* root = GameObject::Create(source.name(), parent);
  // Hooks wait until the whole copy exists.
  root->SetActive(false);
  CopyInto(source, *root);
  root->SetActive(source.activeSelf());
  return root;
}

}  // namespace engine
