/*
 * Replays the frame's input in order and turns it into calls on the handlers found up the
 * hierarchy from what each pointer hits. Presses, moves and lifts go through Locate, which
 * raycasts and updates hover, before Press, Drag or Release changes the state kept per id in
 * pointers_. Since handlers may rearrange the UI, the steps that run them set layoutDirty_, and
 * the next raycast rebuilds the layout first. The selected object is held apart from the pointers
 * and receives Enter.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UISystem.h"

namespace engine {

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
  // Input must be polled before this system reads it: make sure its hooks come first.
  engine.Subsystem<InputSystem>();
}

EventSystem& EventSystem::Get() { return Engine::Current().Subsystem<EventSystem>(); }

void EventSystem::RefreshLayout() {
  engine_.Subsystem<UISystem>().UpdateLayout();
  layoutDirty_ = false;
}

void EventSystem::PollInput() {
  // Unconditional, because layoutDirty_ records only what this system's own events may have
  // changed, not what other code did since the last poll.
  RefreshLayout();
  const std::vector<InputEvent>& events = engine_.Subsystem<InputSystem>().input().frameEvents();
  // By index and by copy: a handler may reset the input.
  for (size_t i = 0; i < events.size(); ++i) Handle(InputEvent(events[i]));
  // What lies under each pointer may have changed without it moving (a panel opened, a list
  // scrolled): look again, so that enter and exit follow and the over-UI test is current.
  if (layoutDirty_) RefreshLayout();
  // Passing the pointer's own position keeps it in place and leaves its delta at zero once polling
  // is done.
  for (auto& [id, data] : pointers_) Locate(data, data.position);
}

void EventSystem::Handle(const InputEvent& e) {
  const Vec2 position = e.canvasPosition;
  switch (e.type) {
    case InputEventType::PointerDown: {
      PointerEventData& data = pointers_[e.pointerId];
      data.pointerId = e.pointerId;
      data.isTouch = e.isTouch;
      if (data.pressed) Release(data, true);  // a press whose release was never reported
      Locate(data, position);
      Press(data);
      break;
    }
    case InputEventType::PointerMove: {
      auto it = pointers_.find(e.pointerId);
      if (it == pointers_.end()) {
        if (e.isTouch) break;  // touches are known from their press on
        it = pointers_.emplace(e.pointerId, PointerEventData{}).first;
        it->second.pointerId = e.pointerId;
        // Set before Locate so that the first delta is zero, not a jump from the default position.
        it->second.position = position;
      }
      Locate(it->second, position);
      if (it->second.pressed) Drag(it->second);
      break;
    }
    case InputEventType::PointerUp: {
      auto it = pointers_.find(e.pointerId);
      if (it == pointers_.end()) break;
      PointerEventData& data = it->second;
      // The raycast must be fresh before Release, which clicks only if the object under the lift
      // is the one pressed.
      Locate(data, position);
      if (data.pressed) Release(data, e.cancelled);
      if (data.isTouch) {
        // A null target sends the exit event to everything still hovered. This has to precede the
        // erase, after which `data` refers to nothing.
        UpdateHover(data, nullptr);
        pointers_.erase(it);
      }
      break;
    }
    case InputEventType::Scroll: {
      // A temporary record: scrolling leaves the tracked pointer's press, drag and hover state
      // alone.
      PointerEventData data;
      data.pointerId = e.pointerId;
      data.position = position;
      data.scrollDelta = e.scroll;
      if (layoutDirty_) RefreshLayout();
      data.pointerCurrentRaycast = engine_.Subsystem<UISystem>().Raycast(position);
      data.pointerEnter = data.pointerCurrentRaycast.gameObject;
      ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject,
                                       [&](IScrollHandler& h) { h.OnScroll(data); });
      layoutDirty_ = true;
      break;
    }
    case InputEventType::KeyDown:
      // Key repeats are skipped, so holding Enter submits once.
      if (e.key == Key::Enter && !e.repeat && selected_) {
        Execute<ISubmitHandler>(selected_.Get(), [](ISubmitHandler& h) { h.OnSubmit(); });
        layoutDirty_ = true;
      }
      break;
    default: break;
  }
}

void EventSystem::Locate(PointerEventData& data, Vec2 position) {
  if (layoutDirty_) RefreshLayout();
  data.delta = position - data.position;
  data.position = position;
  data.pointerCurrentRaycast = engine_.Subsystem<UISystem>().Raycast(position);
  UpdateHover(data, data.pointerCurrentRaycast.gameObject);
}

// Compares the old and new chains from hit object to root. Moving from button A to button B in the
// same panel sends exit to A and enter to B; the panel and its ancestors are in both chains and
// hear nothing. The new state is stored before any handler runs, and the loops walk local copies,
// so a handler that alters `hovered` cannot disturb them.
void EventSystem::UpdateHover(PointerEventData& data, GameObject* enter) {
  std::vector<Ref<GameObject>> chain;
  for (GameObject* o = enter; o; o = o->parent()) chain.push_back(o);
  const std::vector<Ref<GameObject>> previous = data.hovered;
  data.hovered = chain;
  data.pointerEnter = enter;
  auto contains = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& o) {
    return std::find(list.begin(), list.end(), o) != list.end();
  };
  bool changed = false;
  for (const Ref<GameObject>& o : previous) {
    if (contains(chain, o) || !o) continue;
    Execute<IPointerExitHandler>(o.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    changed = true;
  }
  for (const Ref<GameObject>& o : chain) {
    if (contains(previous, o) || !o) continue;
    Execute<IPointerEnterHandler>(o.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    changed = true;
  }
  // Hover that stays the same does not cost a layout rebuild on every move.
  if (changed) layoutDirty_ = true;
}

void EventSystem::Press(PointerEventData& data) {
  GameObject* current = data.pointerCurrentRaycast.gameObject;
  data.pressed = true;
  data.eligibleForClick = true;
  data.dragging = false;
  data.useDragThreshold = true;
  // Locate measured delta from the pointer's previous position; a press starts without movement.
  data.delta = {};
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;

  // Pressing something that cannot be selected clears the selection; a selectable selects
  // itself in its own down handler.
  if (FindHandler<ISelectHandler>(current) != selected_.Get()) SetSelectedGameObject(nullptr);

  GameObject* press =
      ExecuteHierarchy<IPointerDownHandler>(current, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // An object that handles clicks but not presses still has to be remembered here, or Release
  // would find no press to click.
  if (!press) press = FindHandler<IPointerClickHandler>(current);
  const double now = engine_.time().realtimeSinceStartup;
  // Presses on one object at 1.0 s and 1.2 s count 1, then 2; another at 1.6 s is 0.4 s after the
  // last and starts again at 1. lastPress is written by Release, so a press that was lost to a
  // drag also restarts the count.
  if (press && press == data.lastPress.Get() && now - data.clickTime < kDoubleClickSeconds) ++data.clickCount;
  else data.clickCount = 1;
  data.clickTime = now;
  data.pointerPress = press;
  data.rawPointerPress = current;
  // Fixed for the whole press: later moves go to this object even after the pointer has left it.
  data.pointerDrag = FindHandler<IDragHandler>(current);
  if (data.pointerDrag)
    Execute<IInitializePotentialDragHandler>(data.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) {
      h.OnInitializePotentialDrag(data);
    });
  layoutDirty_ = true;
}

void EventSystem::Drag(PointerEventData& data) {
  GameObject* drag = data.pointerDrag.Get();
  if (!drag) return;
  if (!data.dragging) {
    // Measured straight from the press point, not along the path. With the default threshold of
    // 10, a press at (100, 100) moved to (106, 107) is about 9.2 away and waits; (106, 108) is
    // exactly 10 and begins the drag. A handler that clears useDragThreshold during the press
    // makes the next move begin it.
    const bool moved = !data.useDragThreshold || (data.position - data.pressPosition).Length() >= dragThreshold_;
    if (!moved) return;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    data.dragging = true;
    // Dragging takes the press away from a button under the finger: no click follows.
    if (data.pointerPress.Get() != drag) {
      Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      data.eligibleForClick = false;
      data.pointerPress = nullptr;
      data.rawPointerPress = nullptr;
    }
  }
  // Read again, since the begin and up handlers above may have removed the target.
  if (GameObject* still = data.pointerDrag.Get())
    Execute<IDragHandler>(still, [&](IDragHandler& h) { h.OnDrag(data); });
  layoutDirty_ = true;
}

// Sends up, then click, then end drag, and clears the press state only afterwards, so the handlers
// can still read it. Sliding off a button before lifting gives it an up without a click; a
// cancelled release does the same.
void EventSystem::Release(PointerEventData& data, bool cancelled) {
  GameObject* press = data.pointerPress.Get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  GameObject* clickHandler = FindHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject);
  if (!cancelled && press && press == clickHandler && data.eligibleForClick)
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  if (data.dragging)
    Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  data.lastPress = press;
  data.pressed = false;
  data.eligibleForClick = false;
  data.dragging = false;
  data.pointerPress = nullptr;
  data.pointerDrag = nullptr;
  layoutDirty_ = true;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  if (selecting_ || object == selected_.Get()) return;
  // Deselect handlers that select something else would recurse; the first change wins.
  selecting_ = true;
  GameObject* previous = selected_.Get();
  // Changed before the handlers run, so OnDeselect already sees the new selection.
  selected_ = object;
  Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
  Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
  selecting_ = false;
  layoutDirty_ = true;
}

bool EventSystem::IsPointerOverGameObject() const {
  for (const auto& [id, data] : pointers_)
    if (data.pointerEnter) return true;
  return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const auto it = pointers_.find(pointerId);
  // An unknown id, such as a lifted touch, counts as not over the UI.
  return it != pointers_.end() && it->second.pointerEnter;
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
  const auto it = pointers_.find(pointerId);
  // Map nodes do not move, so the address survives other pointers coming and going, but a touch's
  // record ends when it lifts.
  return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) {
  // Callers may ask at any time, after changes that layoutDirty_ knows nothing of.
  RefreshLayout();
  engine_.Subsystem<UISystem>().RaycastAll(screen, out);
}

}  // namespace engine
