#pragma once
// Runs an engine frame by frame at a fixed rate, without a window: tests, the headless harness
// and the level tools use it. When the engine's clock is a ManualClock the driver advances it
// with every frame, so local time moves with game time.

#include <functional>

namespace engine {

class Engine;
class ManualClock;

class HeadlessDriver {
 public:
  // fps > 0; each frame is 1/fps seconds of real time.
  explicit HeadlessDriver(Engine& engine, double fps = 60, ManualClock* clock = nullptr);

  void Step(int frames = 1);
  void RunFor(double seconds);
  // Steps until pred() is true (checked after every frame) or the engine asks to quit; false on
  // timeout, in seconds of real time.
  bool RunUntil(const std::function<bool()>& pred, double timeoutSeconds);

  double frameSeconds() const { return frameSeconds_; }

 private:
  Engine& engine_;
  ManualClock* clock_;
  double frameSeconds_;
};

}  // namespace engine
