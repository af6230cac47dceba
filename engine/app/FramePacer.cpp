#include "engine/app/FramePacer.h"

#include <algorithm>

namespace engine {

double FramePacer::WaitTime(double now, int fps) const {
  if (!started_ || fps <= 0) return 0;
  return std::max(0.0, deadline_ - now);
}

double FramePacer::StartFrame(double now, int fps) {
  const double delta = started_ ? std::max(0.0, now - lastStart_) : 0.0;
  if (fps > 0) {
    const double period = 1.0 / fps;
    // On time or a little late: the next deadline is one period after this one's. Further
    // behind than a period: from now.
    deadline_ = started_ && now - deadline_ < period ? deadline_ + period : now + period;
  }
  started_ = true;
  lastStart_ = now;
  return delta;
}

}  // namespace engine
