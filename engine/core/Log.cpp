#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  // Held while sinks run (a sink may log again on its thread): a sink removed from one thread is
  // never still running on another (the save writer logs from its own thread).
  std::recursive_mutex delivering;
  std::vector<std::pair<Log::SinkId, Log::Sink>> sinks;
  Log::SinkId nextId = 1;
  bool consoleEnabled = true;
  LogLevel consoleLevel = LogLevel::Info;
};

// Built on first use, so logging already works from the initializers of other static objects.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  // From before the sinks are looked up until the last one ran.
  std::lock_guard delivering(State().delivering);
  LogLine line{level, std::string(text)};
  std::vector<Sink> sinks;
  bool console = false;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    sinks.reserve(s.sinks.size());
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    console = s.consoleEnabled && level >= s.consoleLevel;
  }
  if (console) std::fprintf(stderr, "[%s] %s\n", ToString(level), line.text.c_str());
  // Sinks run outside the lock so that a sink may itself log or remove sinks.
  for (auto& sink : sinks) sink(line);
}

Log::SinkId Log::AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  SinkId id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(SinkId id) {
  auto& s = State();
  std::lock_guard delivering(s.delivering);
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleLevel(LogLevel minimum) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.consoleLevel = minimum;
}

void Log::SetConsoleEnabled(bool enabled) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.consoleEnabled = enabled;
}

LogCapture::LogCapture() {
  sink_ = Log::AddSink([this](const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
  std::lock_guard lock(mutex_);
  // Compares the whole text, not a substring: "start" does not match "started".
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.level == level && l.text == text; });
}

// Takes no lock here because Count does; mutex_ is not recursive, so locking twice would deadlock.
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
