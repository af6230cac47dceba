#pragma once
// OpenAL Soft as a backend, in one of two forms:
//   - a playback device (the system's output, or a named one): mixed in real time on OpenAL's
//     own thread;
//   - a loopback device (ALC_SOFT_loopback): mixed only when Advance() asks for it, so the
//     result depends on the game's clock alone. Its output goes to a MixSink (a recording) or
//     nowhere (silent operation).
// Every voice is an OpenAL source set up for 2D sound: listener-relative at the origin, no
// distance attenuation, stereo clips sent straight to the output channels. A streamed buffer
// (OpenALStream) is queued on its voice piece by piece and refilled in Advance.
// The header stays free of OpenAL; the handles are kept as plain integers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenALStream;

class OpenALBackend final : public AudioBackend {
 public:
  // `deviceName` empty = the system's default output. Returns null and says why on failure.
  static std::unique_ptr<OpenALBackend> OpenDevice(const std::string& deviceName, int voices, std::string* error);
  // A loopback device mixing stereo float at `mixRate` Hz. Null if the extension is missing.
  static std::unique_ptr<OpenALBackend> OpenLoopback(int mixRate, int voices, std::string* error);
  static bool LoopbackAvailable();

  ~OpenALBackend() override;
  OpenALBackend(const OpenALBackend&) = delete;
  OpenALBackend& operator=(const OpenALBackend&) = delete;

  std::string name() const override { return name_; }
  bool hasOutput() const override { return !loopback_; }
  int voiceCount() const override { return static_cast<int>(sources_.size()); }

  AudioBufferId CreateBuffer(const PcmData& pcm, std::string* error) override;
  AudioBufferId CreateStreamBuffer(std::unique_ptr<PcmStream> stream, std::string* error) override;
  void DestroyBuffer(AudioBufferId buffer) override;

  void Start(int voice, AudioBufferId buffer, const VoiceParams& params, int64_t startFrame) override;
  void Stop(int voice) override;
  void SetParams(int voice, const VoiceParams& params) override;
  bool IsActive(int voice) override;
  int64_t Position(int voice) override;
  void Seek(int voice, int64_t frame) override;

  void SetMasterGain(float gain) override;
  void SetSuspended(bool suspended) override;
  void Advance(double seconds) override;
  int mixRate() const override { return loopback_ ? mixRate_ : 0; }
  int mixChannels() const override { return loopback_ ? 2 : 0; }
  void SetSink(MixSink* sink) override { sink_ = sink; }

 private:
  OpenALBackend() = default;
  // Makes this backend's context current (several systems may exist at once, e.g. in tests).
  void Bind() const;
  bool Finish(int voices, std::string* error);
  void ApplyParams(uint32_t source, const VoiceParams& params) const;
  // The stream a buffer id names, or null (ids of streams start at kStreamIds).
  OpenALStream* StreamOf(AudioBufferId buffer) const;
  // The stream `voice` plays, or null.
  OpenALStream* VoiceStream(int voice) const;
  void PumpStreams();

  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  bool loopback_ = false;
  bool directChannels_ = false;
  bool suspended_ = false;
  bool disconnectReported_ = false;
  int mixRate_ = 0;
  double pendingFrames_ = 0;  // fraction of a frame not yet mixed
  std::string name_;
  std::vector<uint32_t> sources_;
  std::vector<uint32_t> buffers_;  // every live buffer, deleted on close
  static constexpr AudioBufferId kStreamIds = 0x40000000;  // above any buffer name OpenAL Soft gives
  std::vector<std::unique_ptr<OpenALStream>> streams_;     // id = kStreamIds + index; null = freed
  std::vector<AudioBufferId> voiceStream_;                 // per voice: the stream it plays, or 0
  std::vector<float> scratch_;
  MixSink* sink_ = nullptr;
};

}  // namespace engine
