/*
 * Turns pointer, selection and interactability changes into one displayed state. The event
 * handlers record three flags, ComputeState ranks them into a single SelectionState, and
 * EvaluateAndTransition calls DoStateTransition when the result differs from state_. Update
 * repeats this check, which catches changes that reach the widget without an event, such as a
 * CanvasGroup above being switched. Awake has to find the target graphic before a transition can
 * show anything.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/UIImage.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
  if (def_.interactable == value) return;
  def_.interactable = value;
  if (!value && EventSystem::Get().currentSelectedGameObject() == &gameObject())
    EventSystem::Get().SetSelectedGameObject(nullptr);
  EvaluateAndTransition();
}

bool Selectable::IsInteractable() const { return def_.interactable && CanvasGroup::AllowsInteraction(gameObject()); }

// pointerDown_ survives leaving the widget, so dragging out ends the pressed look and dragging
// back in restores it without a new press.
bool Selectable::IsPressed() const { return isActiveAndEnabled() && pointerDown_ && pointerInside_; }

bool Selectable::IsHighlighted() const { return isActiveAndEnabled() && pointerInside_ && !pointerDown_; }

void Selectable::Select() {
  if (IsInteractable()) EventSystem::Get().SetSelectedGameObject(&gameObject());
}

void Selectable::Awake() {
  if (!target_) {
    GameObject* holder = def_.targetGraphic.empty() ? &gameObject() : ObjectPath::ResolveAuthored(gameObject(), def_.targetGraphic, "target graphic");
    target_ = holder ? holder->GetComponent<Graphic>() : nullptr;
  }
  if (auto* image = dynamic_cast<UIImage*>(target_.Get())) normalSprite_ = image->sprite();
}

void Selectable::OnEnable() {
  // Shown directly, because EvaluateAndTransition would do nothing when the state is still Normal,
  // although OnDisable left the tint white and colors.normal may differ.
  state_ = ComputeState();
  DoStateTransition(state_, true);
}

void Selectable::OnDisable() {
  pointerInside_ = pointerDown_ = hasSelection_ = false;
  state_ = SelectionState::Normal;
  // Leave the graphic as it would be without the widget.
  if (Graphic* g = target_.Get(); g && def_.transition == SelectableTransition::ColorTint) g->SetTint(Color::White());
}

void Selectable::Update() { EvaluateAndTransition(); }

// The order decides when several flags hold: a press also selects the widget, so Pressed has to be
// tested before Selected or it would not show. After the release, a widget that is still selected
// shows Selected even with the pointer over it.
SelectionState Selectable::ComputeState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (IsPressed()) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (IsHighlighted()) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
  if (!isActiveAndEnabled()) return;
  const SelectionState now = ComputeState();
  if (now == state_) return;
  state_ = now;
  DoStateTransition(now, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (!gameObject().activeInHierarchy()) return;
  Graphic* target = target_.Get();
  if (!target) return;
  if (def_.transition == SelectableTransition::ColorTint) {
    const ColorBlock& c = def_.colors;
    Color tint = c.normal;
    switch (state) {
      case SelectionState::Normal: tint = c.normal; break;
      case SelectionState::Highlighted: tint = c.highlighted; break;
      case SelectionState::Pressed: tint = c.pressed; break;
      case SelectionState::Selected: tint = c.selected; break;
      case SelectionState::Disabled: tint = c.disabled; break;
    }
    // The multiplier scales alpha too: at 1.5 the default disabled alpha 0.502 becomes 0.753.
    tint = {tint.r * c.colorMultiplier, tint.g * c.colorMultiplier, tint.b * c.colorMultiplier, tint.a * c.colorMultiplier};
    target->CrossFadeColor(tint, instant ? 0 : c.fadeDuration, true, true);
  } else if (def_.transition == SelectableTransition::SpriteSwap) {
    auto* image = dynamic_cast<UIImage*>(target);
    if (!image) return;
    const SpriteState& s = def_.sprites;
    const std::string* sprite = &normalSprite_;
    if (state == SelectionState::Highlighted && !s.highlighted.empty()) sprite = &s.highlighted;
    if (state == SelectionState::Pressed && !s.pressed.empty()) sprite = &s.pressed;
    if (state == SelectionState::Selected && !s.selected.empty()) sprite = &s.selected;
    if (state == SelectionState::Disabled && !s.disabled.empty()) sprite = &s.disabled;
    image->SetSprite(*sprite);
  }
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) EventSystem::Get().SetSelectedGameObject(&gameObject());
  // Recorded even when not interactable. ComputeState masks it, and a widget that becomes usable
  // during the press, with the pointer still inside, then shows Pressed.
  pointerDown_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  EvaluateAndTransition();
}

void Selectable::OnSelect() {
  hasSelection_ = true;
  EvaluateAndTransition();
}

void Selectable::OnDeselect() {
  hasSelection_ = false;
  EvaluateAndTransition();
}

void Selectable::CopySelectableFrom(const Selectable& other) { def_ = other.def_; }

std::unique_ptr<Component> Selectable::Clone() const {
  // Copies the definition alone: the copy starts with clear flags and resolves its target from the
  // path in its own Awake.
  auto copy = std::make_unique<Selectable>();
  copy->CopySelectableFrom(*this);
  return copy;
}

}  // namespace engine
