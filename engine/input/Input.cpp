#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

bool IsPointerEvent(InputEventType type) {
  return type == InputEventType::PointerDown || type == InputEventType::PointerMove ||
         type == InputEventType::PointerUp || type == InputEventType::Scroll;
}

bool Contains(const std::vector<int64_t>& list, int64_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

bool IsLive(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }

}  // namespace

Input& Input::Current() { return Engine::Current().Subsystem<InputSystem>().input(); }

// A character key gets 2^32 plus its code, so 'a' (97) becomes 4294967393; a named key keeps its
// enum value and ignores character.
int64_t Input::KeyId(Key key, int32_t character) {
  // Characters live above the named keys so that both fit one list.
  if (key == Key::Character) return (int64_t{1} << 32) + character;
  return static_cast<int64_t>(key);
}

void Input::NewFrame(std::span<const InputEvent> events) {
  mouseDown_ = mouseUp_ = false;
  primaryDown_ = primaryUp_ = false;
  keysDown_.clear();
  keysUp_.clear();
  scroll_ = {};
  frameEvents_.clear();
  // Finished touches stayed listed through the frame of their release so it could be read; they go
  // before new events are applied.
  std::erase_if(touches_, [](const Touch& t) { return !IsLive(t); });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }

  for (const InputEvent& e : events) Apply(e);
  std::vector<InputEvent> queued;
  // Swapping empties the queue before its events are applied, so anything injected later waits for
  // the next NewFrame.
  queued.swap(injected_);
  for (const InputEvent& e : queued) Apply(e);
}

void Input::Inject(const InputEvent& event) { injected_.push_back(event); }

// Focus, density, the simulation setting and the last mouse and primary positions survive a reset;
// held state, edges and queued events do not.
void Input::Reset() {
  physicalMouseHeld_ = false;
  mouseDown_ = mouseUp_ = false;
  mouseTouchId_ = -1;
  touches_.clear();
  keysHeld_.clear();
  keysDown_.clear();
  keysUp_.clear();
  primaryDown_ = primaryUp_ = false;
  primaryPointer_ = -1;
  scroll_ = {};
  frameEvents_.clear();
  injected_.clear();
}

void Input::Apply(const InputEvent& source) {
  InputEvent e = source;
  // A zero canvas position counts as not given: at density 2, position (10, 20) fills in (20, 40).
  if (IsPointerEvent(e.type) && e.canvasPosition == Vec2{} && e.position != Vec2{})
    e.canvasPosition = e.position * density_;
  frameEvents_.push_back(e);

  // Sampled before the event is handled. A second finger landing while one is down leaves both
  // samples true, so no edge is set.
  const bool primaryBefore = PrimaryHeld();
  const bool mouseBefore = Mouse0Held();
  switch (e.type) {
    case InputEventType::PointerDown: PointerDown(e); break;
    case InputEventType::PointerMove: PointerMove(e); break;
    case InputEventType::PointerUp: PointerUp(e); break;
    case InputEventType::Scroll: scroll_ += e.scroll; break;
    case InputEventType::KeyDown:
      if (!e.repeat) KeyDown(KeyId(e.key, e.key == Key::Character ? e.code : 0));
      break;
    case InputEventType::KeyUp: KeyUp(KeyId(e.key, e.key == Key::Character ? e.code : 0)); break;
    case InputEventType::FocusLost: {
      focus_ = false;
      // Keys released while the window is away never report; let go of them now. Pointers get
      // their own cancelled releases from the platform.
      const std::vector<int64_t> held = keysHeld_;
      // KeyUp erases from keysHeld_, so the loop walks a copy. Each key also gets its up edge this
      // frame.
      for (int64_t id : held) KeyUp(id);
      break;
    }
    case InputEventType::FocusGained: focus_ = true; break;
    default: break;
  }
  const bool primaryAfter = PrimaryHeld();
  const bool mouseAfter = Mouse0Held();
  if (!primaryBefore && primaryAfter) {
    primaryDown_ = true;
    if (e.type == InputEventType::PointerDown) {
      primaryPointer_ = e.pointerId;
      primaryPosition_ = e.position;
      primaryCanvas_ = e.canvasPosition;
    } else {
      // Only a key can start the press here, so no pointer owns it and the mouse position stands
      // in.
      primaryPointer_ = -1;
      primaryPosition_ = mousePosition_;
      primaryCanvas_ = mouseCanvas_;
    }
  }
  if (primaryBefore && !primaryAfter) primaryUp_ = true;
  if (!mouseBefore && mouseAfter) mouseDown_ = true;
  if (mouseBefore && !mouseAfter) mouseUp_ = true;
}

void Input::PointerDown(const InputEvent& e) {
  if (!e.isTouch) {
    physicalMouseHeld_ = true;
    MoveMouse(e.position, e.canvasPosition);
  } else if (simulateMouse_ && !Mouse0Held()) {
    // The touch that finds button 0 up drives the mouse. If it lifts while another finger stays
    // down, the button remains held but no other touch takes over the position.
    mouseTouchId_ = e.pointerId;
    MoveMouse(e.position, e.canvasPosition);
  }
  // An entry with this id may still be listed, for instance when it was released earlier this
  // frame. Overwriting it keeps each id in the list once.
  Touch* t = FindTouch(e.pointerId);
  if (!t) {
    touches_.push_back({});
    t = &touches_.back();
  }
  *t = Touch{.fingerId = e.pointerId,
             .isMouse = !e.isTouch,
             .position = e.position,
             .canvasPosition = e.canvasPosition,
             .deltaPosition = {},
             .phase = TouchPhase::Began};
}

void Input::PointerMove(const InputEvent& e) {
  if (!e.isTouch) MoveMouse(e.position, e.canvasPosition);
  else if (e.pointerId == mouseTouchId_) MoveMouse(e.position, e.canvasPosition);
  if (Touch* t = FindTouch(e.pointerId); t && IsLive(*t)) {
    // Deltas add up over the frame: moves from x 10 to 13 and then to 18 give 8.
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    t->canvasPosition = e.canvasPosition;
    // Began outlasts moves in the same frame, so readers still see the touch as new.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  }
  if (e.pointerId == primaryPointer_ && PrimaryHeld()) {
    primaryPosition_ = e.position;
    primaryCanvas_ = e.canvasPosition;
  }
}

void Input::PointerUp(const InputEvent& e) {
  Touch* t = FindTouch(e.pointerId);
  if (!e.isTouch) {
    MoveMouse(e.position, e.canvasPosition);
    physicalMouseHeld_ = false;
  } else if (e.pointerId == mouseTouchId_) {
    MoveMouse(e.position, e.canvasPosition);
    mouseTouchId_ = -1;
  }
  // A release whose press was never seen (it began before the window had focus) changes nothing.
  if (!t || !IsLive(*t)) return;
  t->deltaPosition += e.position - t->position;
  t->position = e.position;
  t->canvasPosition = e.canvasPosition;
  // Leaving the live phases is what ends the hold: AnyTouchHeld stops counting this touch, and
  // Apply then sees the release. The entry itself stays until the next NewFrame.
  t->phase = e.cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
  if (e.pointerId == primaryPointer_) {
    primaryPosition_ = e.position;
    primaryCanvas_ = e.canvasPosition;
  }
}

void Input::MoveMouse(Vec2 position, Vec2 canvas) {
  mousePresent_ = true;
  mousePosition_ = position;
  mouseCanvas_ = canvas;
}

void Input::KeyDown(int64_t id) {
  // A second down for a held key adds no edge, and one KeyUp is enough to release it.
  if (Contains(keysHeld_, id)) return;
  keysHeld_.push_back(id);
  keysDown_.push_back(id);
}

void Input::KeyUp(int64_t id) {
  auto it = std::find(keysHeld_.begin(), keysHeld_.end(), id);
  if (it == keysHeld_.end()) return;
  keysHeld_.erase(it);
  keysUp_.push_back(id);
}

Touch* Input::FindTouch(int id) {
  for (Touch& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

bool Input::AnyTouchHeld() const {
  // Mouse entries are skipped because physicalMouseHeld_ already tracks the button.
  return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return !t.isMouse && IsLive(t); });
}

bool Input::PrimaryHeld() const {
  if (physicalMouseHeld_ || AnyTouchHeld()) return true;
  return std::any_of(fingerKeys_.begin(), fingerKeys_.end(), [&](Key key) { return Contains(keysHeld_, KeyId(key, 0)); });
}

// Space counts for the primary press but not for mouse button 0.
bool Input::Mouse0Held() const { return physicalMouseHeld_ || (simulateMouse_ && AnyTouchHeld()); }

bool Input::GetMouseButton(int button) const { return button == 0 && Mouse0Held(); }
bool Input::GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
bool Input::GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }

const Touch& Input::GetTouch(int index) const {
  // Static, so the returned reference stays valid after the call.
  static const Touch kNone{.fingerId = -1, .phase = TouchPhase::Ended};
  if (index < 0 || index >= touchCount()) return kNone;
  return touches_[static_cast<size_t>(index)];
}

bool Input::GetKey(Key key, int32_t character) const { return Contains(keysHeld_, KeyId(key, character)); }
bool Input::GetKeyDown(Key key, int32_t character) const { return Contains(keysDown_, KeyId(key, character)); }
bool Input::GetKeyUp(Key key, int32_t character) const { return Contains(keysUp_, KeyId(key, character)); }

}  // namespace engine
