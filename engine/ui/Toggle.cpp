/*
 * Switches isOn and keeps the group and the checkmark in step with it. Clicks and submits go
 * through Flip to Set, where the group may refuse the change or turn other toggles off before this
 * toggle updates its graphic and notifies. Membership follows the enabled state: OnEnable
 * registers, OnDisable unregisters.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {
namespace {

// Real seconds a checkmark takes to fade in or out.
constexpr float kFadeSeconds = 0.1f;

}  // namespace

void Toggle::Awake() {
  Selectable::Awake();
  if (!graphic_ && !def_.graphic.empty())
    if (GameObject* o = ObjectPath::ResolveAuthored(gameObject(), def_.graphic, "toggle graphic")) graphic_ = o->GetComponent<Graphic>();
  if (!group_ && !def_.group.empty())
    if (GameObject* o = ObjectPath::ResolveAuthored(gameObject(), def_.group, "toggle group")) group_ = o->GetComponent<ToggleGroup>();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.Get()) {
    // Must come before NotifyToggleOn: without allowSwitchOff, the others consult AnyTogglesOn
    // when told to go off, and would stay on if this toggle were not yet a member.
    g->Register(*this);
    if (def_.isOn && g->isActiveAndEnabled()) g->NotifyToggleOn(*this, false);
  }
  ShowGraphic(true);
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
  Selectable::OnDisable();
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowGraphic(true);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
  group_ = group;
  if (group && isActiveAndEnabled()) {
    group->Register(*this);
    if (def_.isOn) group->NotifyToggleOn(*this, true);
  }
}

void Toggle::Set(bool value, bool notify) {
  const bool before = def_.isOn;
  // Stored before the group is asked, so AnyTogglesOn sees the new value. Switching off the last
  // one on finds none on, isOn goes back to true, and the comparison with before ends the call
  // without an event.
  def_.isOn = value;
  ToggleGroup* g = group_.Get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // In a group that must keep one toggle on, the last one on stays on.
    if (def_.isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
      def_.isOn = true;
      g->NotifyToggleOn(*this, notify);
    }
  }
  if (def_.isOn == before) return;
  ShowGraphic(def_.toggleTransition == ToggleTransition::None);
  if (notify) onValueChanged.Invoke(def_.isOn);
}

void Toggle::ShowGraphic(bool instant) {
  Graphic* g = graphic_.Get();
  if (!g) return;
  g->CrossFadeAlpha(def_.isOn ? 1.0f : 0.0f, instant ? 0 : kFadeSeconds, true);
}

void Toggle::Flip() {
  // Tested here and not in Set, so code can still change a toggle that the user cannot.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!def_.isOn);
}

void Toggle::OnPointerClick(PointerEventData&) { Flip(); }

void Toggle::OnSubmit() { Flip(); }

std::unique_ptr<Component> Toggle::Clone() const {
  auto copy = std::make_unique<Toggle>(def_);
  copy->CopySelectableFrom(*this);
  return copy;
}

}  // namespace engine
