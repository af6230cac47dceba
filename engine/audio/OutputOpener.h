#pragma once
// Opening the system's sound output for an AudioSystem of the Default mode. It can take
// milliseconds (the sound servers are probed, a context is made), so start-up asks for it ahead
// (OpenOutputAhead), on a worker thread, while the window opens; the first AudioSystem then
// takes what is already open instead of waiting for it. Internal to engine/audio.

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

struct OpenedOutput {
  std::unique_ptr<AudioBackend> device;    // the output device; null when there is none
  std::string deviceError;                 // why there is none
  std::unique_ptr<AudioBackend> loopback;  // without a device: the silent mix's loopback, when the def mixes and one opened
};

// `def` with its voices and mix rate within their ranges, as an AudioSystem uses it.
AudioDef WithinLimits(AudioDef def);

// Opens the output of `def` (taken within limits) now, or hands over what OpenOutputAhead
// opened for the same device, voices and mix. Main thread.
OpenedOutput OpenOutput(const AudioDef& def);

// Starts opening the output of `def` on a worker thread; no-op unless `def` is of the Default
// mode. A later call replaces an earlier one that nobody took. Main thread.
void OpenOutputAhead(const AudioDef& def);
// An output opened ahead waits to be taken.
bool OutputWaitingAhead();

}  // namespace engine
