/*
 * Turns a JSON node into a tree of game objects. Build takes an object from the node's base prefab
 * or creates a plain one, then ApplyFields writes the node's own fields over it and calls Build
 * again for each child. Objects stay inactive while the tree grows and the root is switched on
 * last, so hooks find the whole tree in place. Content problems go to the shared error list and
 * the build carries on with the rest.
 */
#include "engine/resources/PrefabInstantiator.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {
// Prefabs may nest prefabs; deeper than this is a cycle in the content.
constexpr int kMaxDepth = 24;
}  // namespace

GameObject* PrefabInstantiator::Instantiate(const nlohmann::json& node, const std::string& file,
                                            const std::string& pointer, GameObject* parent) {
  if (!node.is_object()) {
    errors_.Add({file, pointer, "expected an object node, found " + DescribeJsonType(node)});
    return nullptr;
  }
  FieldReader reader(node, file, pointer, errors_);
  bool active = true;
  GameObject* object = Build(reader, parent, 0, active);
  if (object && active) object->SetActive(true);
  return object;
}

GameObject* PrefabInstantiator::Build(FieldReader& node, GameObject* parent, int depth, bool& authoredActive) {
  GameObject* object = nullptr;
  std::string prefabPath;
  if (node.Read("prefab", prefabPath)) {
    // Depth counts prefab references, starting at 0 for the root node. References at depths 0 to
    // 23 are loaded; one at depth 24 is reported and becomes a plain object, which ends a cycle.
    const nlohmann::json* base = depth < kMaxDepth ? resources_.LoadJson(prefabPath) : nullptr;
    if (depth >= kMaxDepth) node.Error("prefab", "prefabs nested too deeply (a prefab that contains itself?)");
    else if (!base) node.Error("prefab", "cannot load prefab \"" + prefabPath + "\"");
    if (base && base->is_object()) {
      FieldReader baseReader(*base, resources_.DisplayName(prefabPath, ResourceKind::Prefab), "", errors_);
      object = Build(baseReader, parent, depth + 1, authoredActive);
    }
  }
  if (!object) {
    object = GameObject::Create("GameObject", parent);
    // Hooks wait until the whole tree exists.
    object->SetActive(false);
    authoredActive = true;
  }
  node.Read("active", authoredActive);
  // The base's fields were applied inside the nested Build, so these land on top. Components and
  // children are added to the base's, not matched against them.
  ApplyFields(node, *object, depth);
  node.ReportUnread({"prefab", "active", "comment"});
  return object;
}

void PrefabInstantiator::ApplyFields(FieldReader& node, GameObject& object, int depth) {
  std::string name;
  if (node.Read("name", name)) object.SetName(name);
  int layer = object.layer();
  if (node.Read("layer", layer)) object.SetLayer(layer);

  Transform& t = object.transform();
  Vec3 position = t.localPosition();
  if (node.Read("position", position)) t.SetLocalPosition(position);
  float rotation = t.localRotation();
  if (node.Read("rotation", rotation)) t.SetLocalRotation(rotation);
  if (node.Has("scale")) {
    if (node.json()["scale"].is_number()) {
      float s = 1;
      node.Read("scale", s);
      t.SetLocalScale({s, s, s});
    } else {
      Vec3 scale = t.localScale();
      if (node.Read("scale", scale)) {
        // With two numbers z becomes 1: [2, 3] gives (2, 3, 1) even when the base had another z.
        if (node.json()["scale"].size() == 2) scale.z = 1;
        t.SetLocalScale(scale);
      }
    }
  }
  if (auto rect = node.Object("rect")) {
    RectTransformData& r = t.rect();
    rect->Read("anchorMin", r.anchorMin);
    rect->Read("anchorMax", r.anchorMax);
    rect->Read("pivot", r.pivot);
    rect->Read("anchoredPosition", r.anchoredPosition);
    rect->Read("size", r.sizeDelta);
    rect->ReportUnread();
  }

  for (FieldReader& c : node.Objects("components")) {
    std::string type;
    // A component without a type, or with an unknown one, is skipped alone; its siblings are still
    // added.
    if (!c.Require("type", type)) continue;
    if (!registry_.Has(type)) {
      c.Error("type", "unknown component type \"" + type + "\"");
      continue;
    }
    std::unique_ptr<Component> component = registry_.Create(type, c);
    bool enabled = true;
    c.Read("enabled", enabled);
    component->SetEnabled(enabled);
    object.AddComponent(std::move(component));
    c.ReportUnread({"type", "enabled", "comment"});
  }

  for (FieldReader& child : node.Objects("children")) {
    bool active = true;
    // Plain nesting does not raise the depth. The parent is still inactive here, so an active
    // child waits for the root to be switched on.
    GameObject* built = Build(child, &object, depth, active);
    if (built) built->SetActive(active);
  }
}

}  // namespace engine
