/*
 * Moves a content object behind a viewport in answer to dragging and the wheel. UpdateBounds
 * measures both rectangles in the viewport's local space, CalculateOffset derives from them the
 * shift that closes a gap at an edge, and SetContentPosition applies a move and measures again.
 * The pointer handlers move the content at once, while LateUpdate adds the spring, inertia and
 * clamping and raises onValueChanged. CalculateOffset relies on the stored bounds, so UpdateBounds
 * must have run since the content last moved.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// A critically damped spring towards `target`; `velocity` carries over between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

// Returns a reference, so loops over the axes can write a component as well as read it.
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

GameObject* ScrollRect::viewport() const {
  GameObject* v = viewport_.Get();
  return v ? v : &gameObject();
}

void ScrollRect::SetViewport(GameObject* viewport) {
  viewport_ = viewport;
  if (viewport && !viewport->GetComponent<RectMask2D>()) viewport->AddComponent<RectMask2D>();
}

void ScrollRect::Awake() {
  // An object set before Awake wins over the authored path. With no viewport, viewport() falls
  // back to this object, which then receives the mask.
  if (!content_) content_ = ObjectPath::ResolveAuthored(gameObject(), def_.content, "scroll content");
  if (!viewport_ && !def_.viewport.empty()) viewport_ = ObjectPath::ResolveAuthored(gameObject(), def_.viewport, "scroll viewport");
  GameObject* v = viewport();
  if (!v->GetComponent<RectMask2D>()) v->AddComponent<RectMask2D>();
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  scrolling_ = false;
  velocity_ = {};
}

Vec2 ScrollRect::ContentPosition() const {
  GameObject* c = content_.Get();
  return c ? c->transform().rect().anchoredPosition : Vec2{};
}

void ScrollRect::SetContentPosition(Vec2 position) {
  GameObject* c = content_.Get();
  if (!c) return;
  const Vec2 current = c->transform().rect().anchoredPosition;
  // A switched-off axis keeps its present coordinate, whatever the caller asked for.
  if (!def_.horizontal) position.x = current.x;
  if (!def_.vertical) position.y = current.y;
  if (position == current) return;
  UISystem::SetAnchoredPosition(c->transform(), position);
  UpdateBounds();
}

void ScrollRect::UpdateBounds() {
  UISystem& ui = UISystem::Get();
  const Transform& view = viewport()->transform();
  const Rect v = ui.LocalRect(view);
  view_ = {{v.x, v.y}, {v.x + v.width, v.y + v.height}};
  GameObject* c = content_.Get();
  // Without content the bounds equal the view, so nothing is hidden and no offset arises.
  if (!c) {
    contentBounds_ = view_;
    return;
  }
  const Rect r = ui.LocalRect(c->transform());
  // Content space to UI world, then into the view's space. All four corners are mapped because
  // rotation or mirroring can change which one is lowest.
  const Affine2 toView = ui.LocalToWorld(view).Inverse() * ui.LocalToWorld(c->transform());
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi{-lo.x, -lo.y};
  for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                      Vec2{r.x + r.width, r.y + r.height}}) {
    const Vec2 p = toView.Apply(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Content smaller than the view behaves as if it filled it, placed by its pivot.
  Vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
  const Vec2 pivot = c->transform().rect().pivot;
  // Example: view 0..100, content 0..60, pivot 0. The excess is 40, the centre moves from 30 to 50
  // and the size becomes 100, giving bounds 0..100, so the content rests at its pivot side.
  const Vec2 excess = view_.Size() - size;
  if (excess.x > 0) {
    centre.x -= excess.x * (pivot.x - 0.5f);
    size.x = view_.Size().x;
  }
  if (excess.y > 0) {
    centre.y -= excess.y * (pivot.y - 0.5f);
    size.y = view_.Size().y;
  }
  contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (def_.movementType == ScrollMovement::Unrestricted) return offset;
  // Example: view 0..100, content 0..300, delta 20. The low edge lands at 20, leaving a gap, and
  // the offset is -20. As UpdateBounds widens small content to the view, a gap opens at one end at
  // most.
  const Vec2 lo = contentBounds_.min + delta, hi = contentBounds_.max + delta;
  if (def_.horizontal) {
    const float minOffset = view_.min.x - lo.x, maxOffset = view_.max.x - hi.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (def_.vertical) {
    const float minOffset = view_.min.y - lo.y, maxOffset = view_.max.y - hi.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

float ScrollRect::RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // Grows ever slower and stays below viewSize: 100 past the end of a view of 100 gives about
  // 35.5. The sign follows `over`.
  return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!isActiveAndEnabled() || !content_) return;
  UpdateBounds();
  pointerStart_ = UISystem::Get().ScreenToLocal(viewport()->transform(), data.position);
  contentStart_ = ContentPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || !isActiveAndEnabled() || !content_) return;
  const Vec2 cursor = UISystem::Get().ScreenToLocal(viewport()->transform(), data.position);
  UpdateBounds();
  // Measured from the start of the drag, not from the last event, so resistance at an edge does
  // not build up and the content follows the pointer back.
  Vec2 position = contentStart_ + (cursor - pointerStart_);
  // Past an end, an elastic view gives way less and less.
  const Vec2 offset = CalculateOffset(position - ContentPosition());
  // This puts the content exactly at the edge; the elastic case then lets part of the excess back
  // in. With an offset of -100 and a view of 100 it ends about 35.5 past the edge.
  position += offset;
  if (def_.movementType == ScrollMovement::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view_.Size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view_.Size().y);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!isActiveAndEnabled() || !content_) return;
  UpdateBounds();
  // The wheel turned away from the player shows what is above: the content moves down.
  Vec2 delta{data.scrollDelta.x, -data.scrollDelta.y};
  // With a single active axis the stronger wheel component drives it, so a sideways wheel can
  // scroll a vertical list.
  if (def_.vertical && !def_.horizontal) {
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (def_.horizontal && !def_.vertical) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vec2 position = ContentPosition() + delta * def_.scrollSensitivity;
  // Only clamped content is stopped here; elastic content may pass the end, and LateUpdate pulls
  // it back.
  if (def_.movementType == ScrollMovement::Clamped) position += CalculateOffset(position - ContentPosition());
  SetContentPosition(position);
  scrolling_ = true;
}

void ScrollRect::LateUpdate() {
  if (!content_) return;
  UpdateBounds();
  const float dt = Time::unscaledDeltaTime();
  Vec2 offset = CalculateOffset({});
  if (dt > 0) {
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
      Vec2 position = ContentPosition();
      for (int axis = 0; axis < 2; ++axis) {
        if (def_.movementType == ScrollMovement::Elastic && At(offset, axis) != 0) {
          float speed = At(velocity_, axis);
          // A wheel step in this frame triples the smoothing time, making the pull back softer;
          // the flag is cleared at the end of LateUpdate.
          const float smooth = def_.elasticity * (scrolling_ ? 3.0f : 1.0f);
          At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed, smooth, dt);
          if (std::abs(speed) < 1) speed = 0;
          At(velocity_, axis) = speed;
        } else if (def_.inertia) {
          float& v = At(velocity_, axis);
          // The power makes the slowdown independent of frame rate: at rate 0.25, a speed of 400
          // drops to 200 after half a second, in one frame or many.
          v *= std::pow(def_.decelerationRate, dt);
          if (std::abs(v) < 1) v = 0;
          At(position, axis) += v * dt;
        } else {
          At(velocity_, axis) = 0;
        }
      }
      if (def_.movementType == ScrollMovement::Clamped) {
        UpdateBounds();
        position += CalculateOffset(position - ContentPosition());
      }
      SetContentPosition(position);
    }
    if (dragging_ && def_.inertia) {
      // prevPosition_ still holds the last recorded position here. The smoothed drag speed is what
      // inertia continues with after release.
      const Vec2 moved = (ContentPosition() - prevPosition_) / dt;
      velocity_ = Lerp(velocity_, moved, std::min(1.0f, dt * 10));
    }
  }
  if (!havePrevious_ || view_ != prevView_ || contentBounds_ != prevContent_ || ContentPosition() != prevPosition_) {
    // The first pass only records the state. Later changes raise the event after the new state is
    // stored, so a handler that moves the content is noticed in the next pass.
    const bool first = !havePrevious_;
    prevView_ = view_;
    prevContent_ = contentBounds_;
    prevPosition_ = ContentPosition();
    havePrevious_ = true;
    if (!first) onValueChanged.Invoke(normalizedPosition());
  }
  scrolling_ = false;
}

Vec2 ScrollRect::normalizedPosition() {
  UpdateBounds();
  Vec2 out;
  for (int axis = 0; axis < 2; ++axis) {
    const float content = At(contentBounds_.Size(), axis), view = At(view_.Size(), axis);
    const float hidden = content - view;
    // Nothing to scroll, and dividing by `hidden` would be meaningless, so the axis reports one of
    // its ends.
    if (hidden <= 0.001f) {
      At(out, axis) = At(view_.min, axis) > At(contentBounds_.min, axis) ? 1.0f : 0.0f;
      continue;
    }
    // 0 is the left or bottom end, 1 the right or top. View 0..100 with content -50..250 gives 50
    // / 200 = 0.25.
    At(out, axis) = (At(view_.min, axis) - At(contentBounds_.min, axis)) / hidden;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  SetNormalizedAxis(position.x, 0);
  SetNormalizedAxis(position.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
  if (!content_) return;
  UpdateBounds();
  const float hidden = At(contentBounds_.Size(), axis) - At(view_.Size(), axis);
  // The inverse of normalizedPosition: 0.25 with 200 hidden puts the content's low edge at -50.
  // The anchored position then shifts by the distance that edge has to travel.
  const float target = At(view_.min, axis) - value * hidden;
  Vec2 position = ContentPosition();
  const float moved = At(position, axis) + target - At(contentBounds_.min, axis);
  if (std::abs(At(position, axis) - moved) <= 0.01f) return;
  At(position, axis) = moved;
  // Setting a position is not a drag: it bypasses the axis switches.
  UISystem::SetAnchoredPosition(content_->transform(), position);
  // Otherwise leftover inertia would carry the content away from the position just set.
  At(velocity_, axis) = 0;
  UpdateBounds();
}

}  // namespace engine
