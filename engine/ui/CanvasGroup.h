#pragma once
// Settings for a whole subtree: its alpha multiplies every graphic below (a panel fades as one),
// interactable off makes every selectable below non-interactable, and blocksRaycasts off lets
// pointers pass through every graphic below to whatever lies under it. Groups nest: alphas
// multiply and the flags combine, up to a group that ignores its parents.

#include "engine/core/Component.h"
#include "engine/ui/ICloneable.h"

namespace engine {

class GameObject;

struct CanvasGroupDef {
  float alpha = 1;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

class CanvasGroup : public Component, public ICloneable {
 public:
  explicit CanvasGroup(CanvasGroupDef def = {}) : def_(def) {}

  float alpha() const { return def_.alpha; }
  void SetAlpha(float alpha) { def_.alpha = Clamp01(alpha); }
  bool interactable() const { return def_.interactable; }
  void SetInteractable(bool value) { def_.interactable = value; }
  bool blocksRaycasts() const { return def_.blocksRaycasts; }
  void SetBlocksRaycasts(bool value) { def_.blocksRaycasts = value; }
  bool ignoreParentGroups() const { return def_.ignoreParentGroups; }
  void SetIgnoreParentGroups(bool value) { def_.ignoreParentGroups = value; }

  // Whether the groups over `object` (itself included) allow interaction.
  static bool AllowsInteraction(const GameObject& object);

  std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasGroup>(def_); }

 private:
  static float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
  CanvasGroupDef def_;
};

}  // namespace engine
