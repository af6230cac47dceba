#pragma once
// SIGINT, SIGTERM and SIGHUP end a run the way closing the window does: the frame loop sees the
// request at the end of its frame and the run finishes normally (quit save, state dump, scratch
// folders removed). The previous handlers come back when this goes. A second signal of the same
// kind while the run is finishing is left to the previous handler (usually: die at once).

#include <csignal>

namespace app {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that asked the run to stop; 0 = none.
  static int Received();

 private:
  static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
  struct sigaction previous_[3] = {};
};

}  // namespace app
