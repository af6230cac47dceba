#pragma once
// Makes its member toggles exclusive (see Toggle). Without allowSwitchOff one of them is always
// on: the first member is switched on when the group starts with none on.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ICloneable.h"

namespace engine {

class Toggle;

struct ToggleGroupDef {
  bool allowSwitchOff = false;
};

class ToggleGroup : public Component, public ICloneable {
 public:
  explicit ToggleGroup(ToggleGroupDef def = {}) : def_(def) {}

  bool allowSwitchOff() const { return def_.allowSwitchOff; }
  void SetAllowSwitchOff(bool value) { def_.allowSwitchOff = value; }

  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // Turns every member but `toggle` off.
  void NotifyToggleOn(Toggle& toggle, bool notify = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  // Turns every member off, even without allowSwitchOff.
  void SetAllTogglesOff(bool notify = true);

  void Start() override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ToggleGroup>(def_); }

 private:
  std::vector<Toggle*> Members() const;

  ToggleGroupDef def_;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
