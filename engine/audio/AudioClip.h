#pragma once
// A sound ready to play: its samples live in the audio backend (one buffer per clip), so any
// number of sources can play it at once; or, for long music, are decoded as it plays. Clips come from AudioSystem (LoadClip by content
// name, CreateClip from samples) and are shared: the last holder to let go frees the buffer.
// A clip belongs to the audio system that made it and plays only there.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioCore;

class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The name it was loaded by ("Music/bodyC1"), or the one given to CreateClip.
  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }  // Hz
  int channels() const { return channels_; }      // 1 or 2
  int64_t frames() const { return frames_; }
  // Seconds at pitch 1.
  double length() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0; }
  // Decoded as it plays (long music) rather than held decoded; one source at a time plays it,
  // and starting it on another source stops the first.
  bool streamed() const { return streamed_; }

 private:
  friend class AudioCore;

  struct Format {
    int sampleRate = 0;
    int channels = 0;
    int64_t frames = 0;
    bool streamed = false;
  };
  AudioClip(std::string name, const Format& format, std::weak_ptr<AudioCore> core, const AudioCore* owner,
            AudioBufferId buffer);

  std::string name_;
  int sampleRate_ = 0;
  int channels_ = 0;
  int64_t frames_ = 0;
  bool streamed_ = false;
  std::weak_ptr<AudioCore> core_;
  const AudioCore* owner_ = nullptr;  // identity only: which system may play it
  AudioBufferId buffer_ = 0;
};

}  // namespace engine
