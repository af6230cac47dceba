#pragma once
// A value between minValue and maxValue shown by a fill rectangle and a handle, and set by
// pressing or dragging along the slider while it is interactable. The fill grows from the
// start edge to the value: a Filled image gets the value as its fill amount, any other fill
// rectangle has its anchors moved. The handle's anchors sit at the value. Progress bars are
// sliders that are not interactable.

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

struct SliderDef {
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;
  SliderDirection direction = SliderDirection::LeftToRight;
  std::string fillRect;    // path from this object
  std::string handleRect;  // path from this object
};

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  explicit Slider(SliderDef def = {}, SelectableDef selectable = {})
      : Selectable(std::move(selectable)), def_(std::move(def)) {}

  UIEvent<float> onValueChanged;

  const SliderDef& def() const { return def_; }
  // Direct access for content readers; the value is clamped when the slider is enabled.
  SliderDef& def() { return def_; }

  float value() const { return def_.value; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // 0..1 between min and max (0 when they are equal).
  float normalizedValue() const;
  void SetNormalizedValue(float value);
  float minValue() const { return def_.minValue; }
  float maxValue() const { return def_.maxValue; }
  void SetMinValue(float value);
  void SetMaxValue(float value);
  void SetWholeNumbers(bool value);

  GameObject* fillRect() const { return fill_.Get(); }
  GameObject* handleRect() const { return handle_.Get(); }
  void SetFillRect(GameObject* fill);
  void SetHandleRect(GameObject* handle);

  void Awake() override;
  void OnEnable() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;

  std::unique_ptr<Component> Clone() const override;

 private:
  void Set(float value, bool notify);
  float Clamp(float value) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& data);
  int Axis() const;
  bool Reversed() const;
  GameObject* DragArea() const;

  SliderDef def_;
  Ref<GameObject> fill_, handle_;
  Vec2 offset_;  // where on the handle the press landed, so that grabbing it does not jump
};

}  // namespace engine
