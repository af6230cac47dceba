/*
 * Tracks the enabled toggles of a group and switches the others off when one comes on. Toggles
 * call Register before NotifyToggleOn, which calls back into their setters, and those ask
 * AnyTogglesOn whether they may go off. Start switches the first member on if the group needs one.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::Members() const {
  // A copy, so loops over it stay valid when a listener makes a toggle join or leave.
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : toggles_)
    if (Toggle* toggle = t.Get()) out.push_back(toggle);
  return out;
}

void ToggleGroup::Register(Toggle& toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(&toggle)) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  for (Toggle* other : Members()) {
    if (other == &toggle || !other->isOn()) continue;
    if (notify) other->SetIsOn(false);
    else other->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  const auto members = Members();
  return std::any_of(members.begin(), members.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Members())
    if (t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool keep = def_.allowSwitchOff;
  // Lifted for the loop, since the last toggle on would otherwise switch itself back on.
  def_.allowSwitchOff = true;
  for (Toggle* t : Members()) {
    if (notify) t->SetIsOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
  def_.allowSwitchOff = keep;
}

void ToggleGroup::Start() {
  const auto members = Members();
  if (!def_.allowSwitchOff && !members.empty() && !AnyTogglesOn()) members.front()->SetIsOn(true);
}

}  // namespace engine
