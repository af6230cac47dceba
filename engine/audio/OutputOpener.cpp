#include "engine/audio/OutputOpener.h"

#include <algorithm>
#include <future>
#include <optional>

#include "engine/audio/openal/OpenALBackend.h"

namespace engine {
namespace {

// What an output opened ahead was opened for: an AudioSystem with other settings opens its own.
struct OutputKey {
  std::string deviceName;
  int maxVoices = 0;
  int mixRate = 0;
  bool clockOnly = false;

  static OutputKey Of(const AudioDef& def) { return {def.deviceName, def.maxVoices, def.mixRate, def.clockOnly}; }
  friend bool operator==(const OutputKey&, const OutputKey&) = default;
};

struct Ahead {
  OutputKey key;
  std::future<OpenedOutput> output;
};

// Until taken. If nobody takes it, it closes with the process's statics (before OpenAL's own).
std::optional<Ahead>& Pending() {
  static std::optional<Ahead> pending;
  return pending;
}

// Touches no engine state and logs nothing: safe on a worker thread.
OpenedOutput Open(const AudioDef& def) {
  OpenedOutput out;
  out.device = OpenALBackend::OpenDevice(def.deviceName, def.maxVoices, &out.deviceError);
  if (!out.device && !def.clockOnly) {
    std::string ignored;  // AudioSystem tries the loopback again and says why it failed
    out.loopback = OpenALBackend::OpenLoopback(def.mixRate, def.maxVoices, &ignored);
  }
  return out;
}

}  // namespace

AudioDef WithinLimits(AudioDef def) {
  def.maxVoices = std::clamp(def.maxVoices, 1, 256);
  def.mixRate = std::clamp(def.mixRate, 8000, 192000);
  return def;
}

OpenedOutput OpenOutput(const AudioDef& given) {
  const AudioDef def = WithinLimits(given);
  if (std::optional<Ahead>& pending = Pending()) {
    Ahead ahead = std::move(*pending);
    pending.reset();
    OpenedOutput opened = ahead.output.get();
    if (ahead.key == OutputKey::Of(def)) return opened;
  }
  return Open(def);
}

bool OutputWaitingAhead() { return Pending().has_value(); }

void OpenOutputAhead(const AudioDef& given) {
  if (given.mode != AudioMode::Default) return;
  const AudioDef def = WithinLimits(given);
  Pending().reset();  // waits for an earlier one and closes it
  Pending() = Ahead{OutputKey::Of(def), std::async(std::launch::async, [def] { return Open(def); })};
}

}  // namespace engine
