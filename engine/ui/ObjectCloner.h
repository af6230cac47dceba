#pragma once
// Copies an object tree: names, active flags, layers, transforms and rect data, and every
// component that implements ICloneable (others are left out, with a warning naming them). The
// whole copy is built before any hook runs; then Awake and OnEnable run parents first, as for
// prefabs. List screens clone their hidden row template once per row this way.

namespace engine {

class GameObject;

class ObjectCloner {
 public:
  // The copy, as the last child of `parent` (null: a scene root). It is active when the source
  // is active itself.
  static GameObject* Clone(const GameObject& source, GameObject* parent);
};

}  // namespace engine
