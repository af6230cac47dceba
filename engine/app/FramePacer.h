#pragma once
// Keeps real-time frames to a target rate: tells the driver how long to wait before the next
// frame may start and how much real time the frame covers. Deadlines follow each other by
// exactly one period, so the rate holds on average even when sleeps overshoot; a driver that
// falls more than a frame behind (a stall, a slow frame) starts counting afresh instead of
// rushing frames to catch up. Times are seconds on any steady clock.

namespace engine {

class FramePacer {
 public:
  // Seconds to wait at `now` before the next frame may start, for `fps` frames per second;
  // 0 when it may start at once, and always 0 for fps <= 0 (no cap).
  double WaitTime(double now, int fps) const;
  // A frame starts at `now`: returns the real time since the previous one (0 for the first)
  // and sets the next deadline.
  double StartFrame(double now, int fps);

 private:
  bool started_ = false;
  double lastStart_ = 0;
  double deadline_ = 0;  // earliest start of the next frame
};

}  // namespace engine
