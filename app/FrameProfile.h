#pragma once
// How long the frames of a run take, screen by screen, and how much memory the run held. Run
// with PANFLIP_FRAME_PROFILE=FILE in the environment and the process writes FILE (JSON) as it
// ends:
//   { "screens": { "FinishPanel": {"frames": 240, "median_ms": 9.1, "p90_ms": 10.2, "max_ms": 31},
//                  ... },
//     "memory": { "peak_mib": 96.2, "resident_mib": 90.1, "anonymous_mib": 61.0,
//                 "files_mib": 29.1, "malloc_mib": 55.3 } }
// A frame counts for the screen on top when it ends: the topmost shown panel, else the scene
// ("scene:MainScene"). Frame times are the wall time from the end of one frame to the end of the
// next (input, update, physics, drawing); the first frame of every screen is left out (it loads
// and rasterises what the screen shows, which the boot figures cover). Memory is read from
// /proc/self/status at the end: the peak resident set (VmHWM), the resident set now, its
// anonymous part (heaps: ours and the libraries' own) and its file-backed part (the code of the
// program and its libraries, the graphics driver's among them), and the bytes malloc holds.
// This is a measuring aid for the benchmarks; nothing of the game depends on it.

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace app {

class FrameProfile {
 public:
  // Reads PANFLIP_FRAME_PROFILE; without it every call does nothing.
  FrameProfile();
  bool enabled() const { return !path_.empty(); }

  // A frame ended with `screen` on top.
  void FrameEnded(const std::string& screen);
  // Writes the file; false (and a log line) when it cannot.
  bool Write() const;

 private:
  std::string path_;
  std::chrono::steady_clock::time_point last_;
  bool started_ = false;
  std::string lastScreen_;
  std::map<std::string, std::vector<double>> frames_;  // milliseconds, by screen
};

}  // namespace app
