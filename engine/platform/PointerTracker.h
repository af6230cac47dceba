#pragma once
// Keeps track of the pointers that are down: gives touches small ids (1, 2, ... the lowest free
// one when a finger lands, whatever the system's finger ids are), remembers where each pointer
// was last, and lists the pressed ones when the window loses focus so that they can be released
// instead of staying stuck down.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class PointerTracker {
 public:
  static constexpr int kMouse = 0;

  struct Pressed {
    int id = 0;
    bool isTouch = false;
    Vec2 position;        // window pixels
    Vec2 canvasPosition;  // drawable pixels
  };

  // The id of a finger that lands (a finger already down keeps its id).
  int TouchDown(int64_t finger, Vec2 position, Vec2 canvasPosition);
  // The id of a finger that is down; null for one that is not (its down was never seen).
  std::optional<int> TouchMoved(int64_t finger, Vec2 position, Vec2 canvasPosition);
  // Frees the finger's id; null when it was not down.
  std::optional<int> TouchUp(int64_t finger);

  void MouseDown(Vec2 position, Vec2 canvasPosition);
  void MouseMoved(Vec2 position, Vec2 canvasPosition);
  // False when the mouse was not down.
  bool MouseUp();
  bool MousePressed() const;

  // Every pressed pointer, forgotten as it is returned.
  std::vector<Pressed> ReleaseAll();

 private:
  struct Entry {
    Pressed pointer;
    int64_t finger = 0;
  };
  Entry* FindFinger(int64_t finger);

  std::vector<Entry> down_;
};

}  // namespace engine
