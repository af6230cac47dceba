#pragma once
// The base of the interactive widgets (buttons, toggles, sliders, drop-downs): whether it can
// be used, and how it shows its state on its target graphic.
//
// States: Disabled when not interactable (its own flag, or a CanvasGroup above says so), else
// Pressed while a pointer is down on it and inside it, Selected while it is the event system's
// selected object, Highlighted while a pointer is inside it, Normal otherwise. Transitions:
// ColorTint fades the target graphic's tint to the state's colour (× colorMultiplier) in
// fadeDuration real seconds; SpriteSwap shows the state's sprite on the target image (its own
// sprite for Normal, and for states without one).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICloneable.h"

namespace engine {

enum class SelectableTransition { None, ColorTint, SpriteSwap };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
  Color normal = Color::White();
  Color highlighted{0.961f, 0.961f, 0.961f, 1};
  Color pressed{0.784f, 0.784f, 0.784f, 1};
  Color selected{0.961f, 0.961f, 0.961f, 1};
  Color disabled{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1;  // 1..5; brightens every state's colour
  float fadeDuration = 0.1f;  // real seconds
};

struct SpriteState {
  std::string highlighted, pressed, selected, disabled;  // sprite paths; empty = the normal one
};

struct SelectableDef {
  bool interactable = true;
  SelectableTransition transition = SelectableTransition::ColorTint;
  ColorBlock colors;
  SpriteState sprites;
  std::string targetGraphic;  // path from this object; empty = the graphic on this object
};

class Selectable : public Component,
                   public ICloneable,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  explicit Selectable(SelectableDef def = {}) : def_(std::move(def)) {}

  const SelectableDef& selectableDef() const { return def_; }
  SelectableDef& selectableDef() { return def_; }

  bool interactable() const { return def_.interactable; }
  void SetInteractable(bool value);
  // The own flag and every CanvasGroup above.
  bool IsInteractable() const;

  Graphic* targetGraphic() const { return target_.Get(); }
  void SetTargetGraphic(Graphic* graphic) { target_ = graphic; }

  SelectionState currentSelectionState() const { return state_; }
  // A pointer is down on the widget and still inside it.
  bool IsPressed() const;
  bool IsHighlighted() const;
  // Makes this the event system's selected object.
  void Select();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;

  std::unique_ptr<Component> Clone() const override;

 protected:
  // Shows `state` on the target graphic; instant skips the fade. Derived widgets may add their
  // own reaction after calling this.
  virtual void DoStateTransition(SelectionState state, bool instant);
  // Re-evaluates the state and shows it if it changed.
  void EvaluateAndTransition(bool instant = false);
  void CopySelectableFrom(const Selectable& other);

 private:
  SelectionState ComputeState() const;

  SelectableDef def_;
  Ref<Graphic> target_;
  std::string normalSprite_;  // SpriteSwap: the target image's own sprite
  SelectionState state_ = SelectionState::Normal;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
};

}  // namespace engine
