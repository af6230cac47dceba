#pragma once
// Opening the system's sound output for an AudioSystem of the Default mode. It can take
// milliseconds (the sound servers are probed, a context is made), so start-up asks for it ahead,
// on a worker thread, while the window opens; the first AudioSystem then takes what is already
// open instead of waiting for it. The opener is an engine subsystem: an output nobody took
// closes with the engine. Internal to engine/audio.

#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

class Engine;

struct OpenedOutput {
  std::unique_ptr<AudioBackend> device;    // the output device; null when there is none
  std::string deviceError;                 // why there is none
  std::unique_ptr<AudioBackend> loopback;  // without a device: the silent mix's loopback, when the def mixes and one opened
};

// `def` with its voices and mix rate within their ranges, as an AudioSystem uses it.
AudioDef WithinLimits(AudioDef def);

class OutputOpener {
 public:
  OutputOpener() = default;
  explicit OutputOpener(Engine&) {}
  ~OutputOpener();  // waits for a worker still opening and closes what nobody took
  OutputOpener(const OutputOpener&) = delete;
  OutputOpener& operator=(const OutputOpener&) = delete;

  // Starts opening the output of `def` on a worker thread; no-op unless `def` is of the Default
  // mode. A later call replaces an earlier one that nobody took. Main thread.
  void OpenAhead(const AudioDef& def);
  // An output opened ahead waits to be taken.
  bool waiting() const { return pending_.has_value(); }
  // Opens the output of `def` (taken within limits) now, or hands over what OpenAhead opened for
  // the same device, voices and mix. Main thread.
  OpenedOutput Open(const AudioDef& def);

 private:
  struct Key {
    std::string deviceName;
    int maxVoices = 0;
    int mixRate = 0;
    bool clockOnly = false;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct Ahead {
    Key key;
    std::future<OpenedOutput> output;
  };
  static Key KeyOf(const AudioDef& def) { return {def.deviceName, def.maxVoices, def.mixRate, def.clockOnly}; }

  std::optional<Ahead> pending_;
};

}  // namespace engine
