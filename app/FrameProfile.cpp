#include "app/FrameProfile.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace app {
namespace {

// The quantile q (0..1) of `values`, which it sorts.
double Quantile(std::vector<double>& values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t i = std::min(values.size() - 1, static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5));
  return values[i];
}

// A "Name:   1234 kB" line of /proc/self/status, in MiB; 0 when missing.
double StatusMiB(const std::string& status, const std::string& name) {
  const size_t at = status.find("\n" + name + ":");
  if (at == std::string::npos) return 0;
  return std::strtod(status.c_str() + at + name.size() + 2, nullptr) / 1024.0;
}

}  // namespace

FrameProfile::FrameProfile() {
  if (const char* path = std::getenv("PANFLIP_FRAME_PROFILE"); path && *path) path_ = path;
}

void FrameProfile::FrameEnded(const std::string& screen) {
  if (!enabled()) return;
  const auto now = std::chrono::steady_clock::now();
  if (started_ && screen == lastScreen_)
    frames_[screen].push_back(std::chrono::duration<double, std::milli>(now - last_).count());
  started_ = true;
  lastScreen_ = screen;
  last_ = now;
}

bool FrameProfile::Write() const {
  if (!enabled()) return true;
  nlohmann::json screens = nlohmann::json::object();
  for (const auto& [screen, times] : frames_) {
    std::vector<double> sorted = times;
    screens[screen] = {{"frames", times.size()},
                       {"median_ms", Quantile(sorted, 0.5)},
                       {"p90_ms", Quantile(sorted, 0.9)},
                       {"max_ms", sorted.empty() ? 0.0 : sorted.back()}};
  }
  std::ifstream in("/proc/self/status");
  std::stringstream text;
  text << "\n" << in.rdbuf();
  const std::string status = text.str();
  const struct mallinfo2 heap = mallinfo2();
  const nlohmann::json memory = {{"peak_mib", StatusMiB(status, "VmHWM")},
                                 {"resident_mib", StatusMiB(status, "VmRSS")},
                                 {"anonymous_mib", StatusMiB(status, "RssAnon")},
                                 {"files_mib", StatusMiB(status, "RssFile")},
                                 {"malloc_mib", static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20)}};
  std::ofstream out(path_);
  out << nlohmann::json{{"screens", screens}, {"memory", memory}}.dump(2) << "\n";
  if (!out) {
    engine::Log::Error("the frame profile could not be written to " + path_);
    return false;
  }
  return true;
}

}  // namespace app
