#pragma once
// What the audio layer needs from whatever produces the sound: PCM buffers uploaded once (or
// streamed as they play), and a fixed set of voices that play one buffer each. Internal to engine/audio; AudioSystem picks the
// backend when it opens.
//
// Backends are either clocked by the hardware (a real output device mixes on its own thread) or
// by the game (Advance() moves them forward by the seconds the game asks for), which is what makes
// the silent and recording modes deterministic.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/PcmData.h"
#include "engine/audio/PcmStream.h"

namespace engine {

using AudioBufferId = uint32_t;  // 0 = none

struct VoiceParams {
  float gain = 1.0f;   // linear, 0..1
  float pitch = 1.0f;  // playback-rate factor, > 0
  bool loop = false;
};

// Receives the mixed output of game-clocked backends: `frames` frames of interleaved float samples.
class MixSink {
 public:
  virtual ~MixSink() = default;
  virtual void Mixed(const float* interleaved, int frames, int channels) = 0;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // "OpenAL Soft: <device>", "OpenAL Soft loopback", "clock only".
  virtual std::string name() const = 0;
  // True when the sound reaches a speaker.
  virtual bool hasOutput() const = 0;
  // Voices are made when the backend opens; their number does not change.
  virtual int voiceCount() const = 0;

  virtual AudioBufferId CreateBuffer(const PcmData& pcm, std::string* error) = 0;
  // A buffer whose samples are decoded from `stream` as a voice plays it (long music). One voice
  // at a time plays it: starting it on another voice stops the first.
  virtual AudioBufferId CreateStreamBuffer(std::unique_ptr<PcmStream> stream, std::string* error) = 0;
  // The buffer must not be attached to a voice any more.
  virtual void DestroyBuffer(AudioBufferId buffer) = 0;

  // Starts `voice` on `buffer` from frame `startFrame` of it, replacing whatever it played.
  virtual void Start(int voice, AudioBufferId buffer, const VoiceParams& params, int64_t startFrame) = 0;
  // Stops the voice and detaches its buffer.
  virtual void Stop(int voice) = 0;
  virtual void SetParams(int voice, const VoiceParams& params) = 0;
  // False once a non-looping voice has played to the end (or was never started).
  virtual bool IsActive(int voice) = 0;
  // Current read position in frames of the buffer.
  virtual int64_t Position(int voice) = 0;
  virtual void Seek(int voice, int64_t frame) = 0;

  // Linear gain applied to the whole mix, 0..1.
  virtual void SetMasterGain(float gain) = 0;
  // Stops or restarts the whole output without touching the voices (the application went to the
  // background).
  virtual void SetSuspended(bool suspended) = 0;

  // Game-clocked backends mix or simulate `seconds` of output; hardware-clocked ones ignore it.
  virtual void Advance(double seconds) = 0;
  // Rate and channels of the mix handed to the sink (game-clocked backends only).
  virtual int mixRate() const = 0;
  virtual int mixChannels() const = 0;
  virtual void SetSink(MixSink* sink) = 0;
};

}  // namespace engine
