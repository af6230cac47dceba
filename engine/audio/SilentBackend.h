#pragma once
// A backend without any sound: each voice is a read position that moves by
// seconds × pitch × the buffer's rate as the game advances the clock. Used when OpenAL cannot
// give us even a software mix, and on request for headless runs, where it costs next to nothing.
// Timing (end of a one-shot, loop wrap-around, pitch) matches what the mixer does.

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentBackend final : public AudioBackend {
 public:
  explicit SilentBackend(int voices);

  std::string name() const override { return "clock only"; }
  bool hasOutput() const override { return false; }
  int voiceCount() const override { return static_cast<int>(voices_.size()); }

  AudioBufferId CreateBuffer(const PcmData& pcm, std::string* error) override;
  // Only the stream's length and rate matter here: nothing is decoded.
  AudioBufferId CreateStreamBuffer(std::unique_ptr<PcmStream> stream, std::string* error) override;
  void DestroyBuffer(AudioBufferId buffer) override;

  void Start(int voice, AudioBufferId buffer, const VoiceParams& params, int64_t startFrame) override;
  void Stop(int voice) override;
  void SetParams(int voice, const VoiceParams& params) override;
  bool IsActive(int voice) override;
  int64_t Position(int voice) override;
  void Seek(int voice, int64_t frame) override;

  void SetMasterGain(float) override {}
  void SetSuspended(bool suspended) override { suspended_ = suspended; }
  void Advance(double seconds) override;
  int mixRate() const override { return 0; }
  int mixChannels() const override { return 0; }
  void SetSink(MixSink*) override {}

 private:
  struct Buffer {
    bool used = false;
    int sampleRate = 0;
    int64_t frames = 0;
  };
  struct Voice {
    bool active = false;
    AudioBufferId buffer = 0;
    VoiceParams params;
    double frame = 0;  // fractional read position
  };

  const Buffer* BufferOf(const Voice& v) const;
  AudioBufferId Add(const Buffer& b);

  std::vector<Buffer> buffers_;  // id = index + 1
  std::vector<Voice> voices_;
  bool suspended_ = false;
};

}  // namespace engine
