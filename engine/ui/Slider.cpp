/*
 * Keeps a value within its range, places the fill and handle by it, and turns pointer positions
 * back into values. A press or drag goes through UpdateDrag and SetNormalizedValue to Set, which
 * clamps, stores, redraws and then notifies. In between, positions are a fraction n, 0 at minValue
 * and 1 at maxValue, mirrored when Reversed. A press sets offset_ for the drags that follow it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

namespace engine {

int Slider::Axis() const {
  return def_.direction == SliderDirection::LeftToRight || def_.direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
  return def_.direction == SliderDirection::RightToLeft || def_.direction == SliderDirection::TopToBottom;
}

float Slider::Clamp(float value) const {
  // std::clamp needs its bounds in order, and minValue may be above maxValue: 10 and 0 give lo 0
  // and hi 10. NaN and infinity become minValue.
  const float lo = std::min(def_.minValue, def_.maxValue), hi = std::max(def_.minValue, def_.maxValue);
  float v = std::isfinite(value) ? std::clamp(value, lo, hi) : def_.minValue;
  if (def_.wholeNumbers) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const {
  if (std::abs(def_.maxValue - def_.minValue) < 1e-6f) return 0;
  // Also holds for a range that runs down: from 10 to 0, the value 7 gives (7 - 10) / (0 - 10) =
  // 0.3.
  return Clamp01((def_.value - def_.minValue) / (def_.maxValue - def_.minValue));
}

void Slider::SetNormalizedValue(float value) { SetValue(Lerp(def_.minValue, def_.maxValue, Clamp01(value))); }

void Slider::SetMinValue(float value) {
  def_.minValue = value;
  Set(def_.value, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  def_.maxValue = value;
  // Set returns early when the value still fits, yet its place changes: 0.5 moves from n = 0.5 to
  // 0.25 when the maximum goes from 1 to 2. Hence the separate UpdateVisuals call.
  Set(def_.value, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
  def_.wholeNumbers = value;
  Set(def_.value, true);
  UpdateVisuals();
}

void Slider::SetFillRect(GameObject* fill) {
  fill_ = fill;
  UpdateVisuals();
}

void Slider::SetHandleRect(GameObject* handle) {
  handle_ = handle;
  UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
  const float v = Clamp(value);
  // Compared after clamping, so a drag held past an end raises no repeated events.
  if (v == def_.value) return;
  def_.value = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

void Slider::Awake() {
  Selectable::Awake();
  if (!fill_) fill_ = ObjectPath::ResolveAuthored(gameObject(), def_.fillRect, "slider fill");
  if (!handle_) handle_ = ObjectPath::ResolveAuthored(gameObject(), def_.handleRect, "slider handle");
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  def_.value = Clamp(def_.value);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int axis = Axis();
  auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (GameObject* fill = fill_.Get()) {
    auto* image = fill->GetComponent<UIImage>();
    if (image && image->type() == ImageType::Filled) {
      image->SetFillAmount(n);
    } else {
      // Only the anchors along the slider's axis change. At n = 0.25 the fill spans 0 to 0.25, or
      // 0.75 to 1 when reversed.
      RectTransformData& r = fill->transform().rect();
      set(r.anchorMin, Reversed() ? 1 - n : 0);
      set(r.anchorMax, Reversed() ? 1 : n);
    }
  }
  if (GameObject* handle = handle_.Get()) {
    RectTransformData& r = handle->transform().rect();
    set(r.anchorMin, Reversed() ? 1 - n : n);
    set(r.anchorMax, Reversed() ? 1 - n : n);
  }
}

// The handle's anchors are fractions of its parent's rectangle, so pointer positions are measured
// there too.
GameObject* Slider::DragArea() const {
  if (GameObject* h = handle_.Get(); h && h->parent()) return h->parent();
  if (GameObject* f = fill_.Get(); f && f->parent()) return f->parent();
  return &gameObject();
}

void Slider::UpdateDrag(const PointerEventData& data) {
  UISystem& ui = UISystem::Get();
  const Transform& area = DragArea()->transform();
  const Rect rect = ui.LocalRect(area);
  const float length = Axis() == 0 ? rect.width : rect.height;
  if (length <= 0) return;
  const Vec2 local = ui.ScreenToLocal(area, data.position) - offset_;
  // rect.x is the left edge in local space: with x = -100 and width 200, a local x of -50 gives
  // 0.25, which becomes 0.75 when reversed.
  const float along = Axis() == 0 ? (local.x - rect.x) / length : (local.y - rect.y) / length;
  const float n = Clamp01(along);
  SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  offset_ = {};
  if (GameObject* h = handle_.Get()) {
    UISystem& ui = UISystem::Get();
    const Vec2 onHandle = ui.ScreenToLocal(h->transform(), data.position);
    if (ui.LocalRect(h->transform()).Contains(onHandle)) {
      // The handle's pivot point, in the drag area's space, stays under the same spot.
      const Vec2 pivotInArea = ui.ScreenToLocal(DragArea()->transform(), ui.LocalToScreen(h->transform(), {0, 0}));
      // With the pivot at 30 and the press at 36 the offset is 6, and a later drag to 56 counts as
      // 50. The press itself leaves the value alone.
      offset_ = ui.ScreenToLocal(DragArea()->transform(), data.position) - pivotInArea;
      return;
    }
  }
  UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

std::unique_ptr<Component> Slider::Clone() const {
  auto copy = std::make_unique<Slider>(def_);
  copy->CopySelectableFrom(*this);
  return copy;
}

}  // namespace engine
