#include "engine/audio/OutputOpener.h"

#include <algorithm>

#include "engine/audio/openal/OpenALBackend.h"

namespace engine {
namespace {

// Touches no engine state and logs nothing: safe on a worker thread.
OpenedOutput OpenNow(const AudioDef& def) {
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

OutputOpener::~OutputOpener() = default;  // a future of std::async waits for its worker

OpenedOutput OutputOpener::Open(const AudioDef& given) {
  const AudioDef def = WithinLimits(given);
  if (pending_) {
    Ahead ahead = std::move(*pending_);
    pending_.reset();
    OpenedOutput opened = ahead.output.get();
    if (ahead.key == KeyOf(def)) return opened;
  }
  return OpenNow(def);
}

void OutputOpener::OpenAhead(const AudioDef& given) {
  if (given.mode != AudioMode::Default) return;
  const AudioDef def = WithinLimits(given);
  pending_.reset();  // waits for an earlier one and closes it
  pending_ = Ahead{KeyOf(def), std::async(std::launch::async, [def] { return OpenNow(def); })};
}

}  // namespace engine
