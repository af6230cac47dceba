/*
 * Turns durations in seconds into whole numbers of fixed-length engine frames and runs them back
 * to back, with no sleeping in between.
 */
#include "engine/core/HeadlessDriver.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

HeadlessDriver::HeadlessDriver(Engine& engine, double fps, ManualClock* clock)
    : engine_(engine), clock_(clock), frameSeconds_(1.0 / (fps > 0 ? fps : 60)) {}

void HeadlessDriver::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // The clock moves first, so code running inside the frame already reads the new time.
    if (clock_) clock_->Advance(frameSeconds_);
    engine_.Frame(frameSeconds_);
  }
}

void HeadlessDriver::RunFor(double seconds) {
  // Rounds to the nearest frame: 0.1 s at 60 fps runs 6 frames.
  Step(static_cast<int>(std::llround(seconds / frameSeconds_)));
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& pred, double timeoutSeconds) {
  const long frames = std::lround(timeoutSeconds / frameSeconds_);
  for (long i = 0; i < frames; ++i) {
    Step();
    if (pred()) return true;
    if (engine_.quitRequested()) return false;
  }
  // Also covers a timeout that rounds to zero frames.
  return pred();
}

}  // namespace engine
