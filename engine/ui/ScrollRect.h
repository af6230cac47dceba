#pragma once
// A scroll view: its content (usually the parent of a list's rows) moves inside a viewport by
// dragging and by the mouse wheel, horizontally, vertically or both. The viewport clips what it
// shows (a RectMask2D is added to it when it has none).
//
// Movement: Unrestricted lets the content go anywhere; Clamped stops it at the ends; Elastic
// lets it be pulled past an end with growing resistance and springs it back in about
// `elasticity` seconds once released. With inertia a released drag keeps gliding, its speed
// multiplied by decelerationRate every second. Times are real seconds, so lists scroll while the
// game is paused. normalizedPosition is (0, 0) at the bottom-left end and (1, 1) at the
// top-right end of the content.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ICloneable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

struct ScrollRectDef {
  std::string content;   // path from this object
  std::string viewport;  // path from this object; empty = this object
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Elastic;
  float elasticity = 0.1f;        // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // speed kept after one second, 0..1
  float scrollSensitivity = 40;     // canvas units per wheel step
};

class ScrollRect : public Component,
                   public ICloneable,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  explicit ScrollRect(ScrollRectDef def = {}) : def_(std::move(def)) {}

  // Raised with normalizedPosition whenever the content or the view moved or changed size.
  UIEvent<Vec2> onValueChanged;

  const ScrollRectDef& def() const { return def_; }
  ScrollRectDef& def() { return def_; }

  GameObject* content() const { return content_.Get(); }
  void SetContent(GameObject* content) { content_ = content; }
  GameObject* viewport() const;
  void SetViewport(GameObject* viewport);

  // Canvas units per second.
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  Vec2 normalizedPosition();
  void SetNormalizedPosition(Vec2 position);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(value, 1); }

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<ScrollRect>(def_); }

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 Size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  void UpdateBounds();
  // How far the content, moved by `delta`, would have to move back to respect the ends.
  Vec2 CalculateOffset(Vec2 delta) const;
  Vec2 ContentPosition() const;
  void SetContentPosition(Vec2 position);
  void SetNormalizedAxis(float value, int axis);
  static float RubberDelta(float overStretching, float viewSize);

  ScrollRectDef def_;
  Ref<GameObject> content_, viewport_;
  Bounds view_, contentBounds_;
  Bounds prevView_, prevContent_;
  Vec2 prevPosition_;
  bool havePrevious_ = false;
  Vec2 velocity_;
  bool dragging_ = false;
  bool scrolling_ = false;
  Vec2 pointerStart_;  // viewport space
  Vec2 contentStart_;  // anchored position
};

}  // namespace engine
