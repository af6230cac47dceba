#pragma once
// A value to animate in tween tests: counts the writes, so a test can tell "not touched".

#include <functional>

#include "engine/tween/TweenManager.h"

namespace engine::testing {

template <class T>
struct Probe {
  T value{};
  int writes = 0;

  std::function<T()> Get() {
    return [this] { return value; };
  }
  std::function<void(const T&)> Set() {
    return [this](const T& v) {
      value = v;
      ++writes;
    };
  }
};

// Runs `frames` updates of `delta` scaled and real seconds.
inline void Frames(TweenManager& tweens, int frames, float delta) {
  for (int i = 0; i < frames; ++i) tweens.Update(delta, delta);
}

}  // namespace engine::testing
