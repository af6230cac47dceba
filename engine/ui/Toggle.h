#pragma once
// An on/off switch: a click (or Enter) flips isOn and raises onValueChanged(isOn). Its graphic
// (a checkmark) shows while on, fading in and out unless the transition is None. Toggles of one
// ToggleGroup are exclusive: turning one on turns the others off, and without allowSwitchOff the
// one that is on cannot be turned off by a click.

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIEvent.h"

namespace engine {

enum class ToggleTransition { None, Fade };

struct ToggleDef {
  bool isOn = false;
  ToggleTransition toggleTransition = ToggleTransition::Fade;
  std::string graphic;  // path from this object; shown while on
  std::string group;    // path from this object to an object with a ToggleGroup
};

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  explicit Toggle(ToggleDef def = {}, SelectableDef selectable = {})
      : Selectable(std::move(selectable)), def_(std::move(def)) {}

  UIEvent<bool> onValueChanged;

  const ToggleDef& def() const { return def_; }
  ToggleDef& def() { return def_; }

  bool isOn() const { return def_.isOn; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }

  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* graphic);
  ToggleGroup* group() const { return group_.Get(); }
  // Leaves the old group and joins `group` (null: none).
  void SetGroup(ToggleGroup* group);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit() override;

  std::unique_ptr<Component> Clone() const override;

 private:
  void Set(bool value, bool notify);
  void ShowGraphic(bool instant);
  void Flip();

  ToggleDef def_;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
