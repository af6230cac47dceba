/*
 * Holds one entry per pressed pointer in a single list, in the order they went down. Touch calls
 * look up their entry by the system's finger id, while mouse calls look for the entry not marked
 * as touch, so there is at most one of those. Releasing a pointer removes its entry, and that is
 * what frees a touch id for reuse.
 */
#include "engine/platform/PointerTracker.h"

#include <algorithm>

namespace engine {

// The isTouch test matters because the mouse entry stores finger 0, which a real finger may also
// have. The returned pointer is good only until down_ next grows or shrinks.
PointerTracker::Entry* PointerTracker::FindFinger(int64_t finger) {
  for (auto& e : down_)
    if (e.pointer.isTouch && e.finger == finger) return &e;
  return nullptr;
}

int PointerTracker::TouchDown(int64_t finger, Vec2 position, Vec2 canvasPosition) {
  if (Entry* e = FindFinger(finger)) {
    e->pointer.position = position;
    e->pointer.canvasPosition = canvasPosition;
    return e->pointer.id;
  }
  // With ids 1 and 3 taken, the search stops at 2. Starting at 1 keeps touches clear of kMouse,
  // which is 0.
  int id = 1;
  while (std::any_of(down_.begin(), down_.end(), [id](const Entry& e) { return e.pointer.isTouch && e.pointer.id == id; }))
    ++id;
  down_.push_back({{id, true, position, canvasPosition}, finger});
  return id;
}

std::optional<int> PointerTracker::TouchMoved(int64_t finger, Vec2 position, Vec2 canvasPosition) {
  Entry* e = FindFinger(finger);
  if (!e) return std::nullopt;
  e->pointer.position = position;
  e->pointer.canvasPosition = canvasPosition;
  return e->pointer.id;
}

std::optional<int> PointerTracker::TouchUp(int64_t finger) {
  Entry* e = FindFinger(finger);
  if (!e) return std::nullopt;
  // Copied out first, because the erase invalidates e.
  const int id = e->pointer.id;
  down_.erase(down_.begin() + (e - down_.data()));
  return id;
}

void PointerTracker::MouseDown(Vec2 position, Vec2 canvasPosition) {
  for (auto& e : down_) {
    if (!e.pointer.isTouch) {
      e.pointer.position = position;
      e.pointer.canvasPosition = canvasPosition;
      return;
    }
  }
  down_.push_back({{kMouse, false, position, canvasPosition}, 0});
}

void PointerTracker::MouseMoved(Vec2 position, Vec2 canvasPosition) {
  for (auto& e : down_) {
    if (!e.pointer.isTouch) {
      e.pointer.position = position;
      e.pointer.canvasPosition = canvasPosition;
    }
  }
}

bool PointerTracker::MouseUp() {
  return std::erase_if(down_, [](const Entry& e) { return !e.pointer.isTouch; }) > 0;
}

bool PointerTracker::MousePressed() const {
  return std::any_of(down_.begin(), down_.end(), [](const Entry& e) { return !e.pointer.isTouch; });
}

std::vector<PointerTracker::Pressed> PointerTracker::ReleaseAll() {
  std::vector<Pressed> out;
  out.reserve(down_.size());
  for (const auto& e : down_) out.push_back(e.pointer);
  down_.clear();
  return out;
}

}  // namespace engine
