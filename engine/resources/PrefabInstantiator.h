#pragma once
// Builds object trees from prefab nodes. A node is a JSON object:
//   {
//     "name": "Close",                 // default "GameObject"
//     "active": true, "layer": 5,
//     "position": [x, y, z], "rotation": degrees, "scale": [x, y, z] or s,
//     "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
//               "anchoredPosition": [0, -40], "size": [0, 120] },
//     "components": [ { "type": "Image", "enabled": true, ...fields } ],
//     "children": [ ...nodes ],
//     "prefab": "UI/Common/Button"     // build that prefab here; the fields above override it
//   }
// The whole tree is built before any hook runs; then Awake and OnEnable run object by object,
// parents first, as the tree becomes active.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/ContentError.h"

namespace engine {

class GameObject;
class Resources;
class ComponentRegistry;
class FieldReader;

class PrefabInstantiator {
 public:
  PrefabInstantiator(Resources& resources, const ComponentRegistry& registry, ContentErrors& errors)
      : resources_(resources), registry_(registry), errors_(errors) {}

  // Null only when `node` is not an object.
  GameObject* Instantiate(const nlohmann::json& node, const std::string& file, const std::string& pointer,
                          GameObject* parent);

 private:
  // Builds the subtree inactive-for-hooks; returns the object and its authored active flag.
  GameObject* Build(FieldReader& node, GameObject* parent, int depth, bool& authoredActive);
  void ApplyFields(FieldReader& node, GameObject& object, int depth);

  Resources& resources_;
  const ComponentRegistry& registry_;
  ContentErrors& errors_;
};

}  // namespace engine
