#include "engine/audio/SilentBackend.h"

#include <cmath>

namespace engine {

// A negative count would turn into a huge size_t, so it is read as no voices.
SilentBackend::SilentBackend(int voices) : voices_(static_cast<size_t>(voices > 0 ? voices : 0)) {}

AudioBufferId SilentBackend::CreateBuffer(const PcmData& pcm, std::string* error) {
  if (pcm.sampleRate <= 0 || (pcm.channels != 1 && pcm.channels != 2)) {
    if (error) *error = "malformed sound data";
    return 0;
  }
  return Add(Buffer{true, pcm.sampleRate, pcm.frames()});
}

AudioBufferId SilentBackend::CreateStreamBuffer(std::unique_ptr<PcmStream> stream, std::string* error) {
  if (!stream || stream->sampleRate() <= 0 || (stream->channels() != 1 && stream->channels() != 2)) {
    if (error) *error = "malformed sound stream";
    return 0;
  }
  return Add(Buffer{true, stream->sampleRate(), stream->frames()});
}

AudioBufferId SilentBackend::Add(const Buffer& b) {
  for (size_t i = 0; i < buffers_.size(); ++i) {
    if (!buffers_[i].used) {
      buffers_[i] = b;
      return static_cast<AudioBufferId>(i + 1);
    }
  }
  buffers_.push_back(b);
  return static_cast<AudioBufferId>(buffers_.size());
}

void SilentBackend::DestroyBuffer(AudioBufferId buffer) {
  // The slot is cleared, not erased, because erasing would shift the ids of later buffers.
  if (buffer > 0 && buffer <= buffers_.size()) buffers_[buffer - 1] = Buffer{};
}

const SilentBackend::Buffer* SilentBackend::BufferOf(const Voice& v) const {
  if (v.buffer == 0 || v.buffer > buffers_.size() || !buffers_[v.buffer - 1].used) return nullptr;
  return &buffers_[v.buffer - 1];
}

void SilentBackend::Start(int voice, AudioBufferId buffer, const VoiceParams& params, int64_t startFrame) {
  Voice& v = voices_.at(static_cast<size_t>(voice));
  v.buffer = buffer;
  v.params = params;
  const Buffer* b = BufferOf(v);
  // As with OpenAL, an empty buffer or a start past its end plays nothing.
  v.active = b && startFrame >= 0 && startFrame < b->frames;
  v.frame = v.active ? static_cast<double>(startFrame) : 0.0;
}

void SilentBackend::Stop(int voice) {
  voices_.at(static_cast<size_t>(voice)) = Voice{};
}

void SilentBackend::SetParams(int voice, const VoiceParams& params) {
  voices_.at(static_cast<size_t>(voice)).params = params;
}

bool SilentBackend::IsActive(int voice) { return voices_.at(static_cast<size_t>(voice)).active; }

int64_t SilentBackend::Position(int voice) {
  const Voice& v = voices_.at(static_cast<size_t>(voice));
  // The position is kept as a fraction so short steps add up, and is cut to a whole frame only
  // here.
  return v.active ? static_cast<int64_t>(v.frame) : 0;
}

void SilentBackend::Seek(int voice, int64_t frame) {
  Voice& v = voices_.at(static_cast<size_t>(voice));
  const Buffer* b = BufferOf(v);
  if (!v.active || !b) return;
  if (frame < 0) frame = 0;
  // At or past the end the voice goes idle, looping or not; only Advance wraps.
  if (frame >= b->frames) {
    v.active = false;
    v.frame = 0;
    return;
  }
  v.frame = static_cast<double>(frame);
}

void SilentBackend::Advance(double seconds) {
  if (suspended_ || seconds <= 0) return;
  for (Voice& v : voices_) {
    if (!v.active) continue;
    const Buffer* b = BufferOf(v);
    if (!b) {
      v = Voice{};
      continue;
    }
    // Counted in frames of the clip: 0.5 seconds at pitch 2 and 44100 Hz moves 44100 frames.
    v.frame += seconds * v.params.pitch * b->sampleRate;
    const auto length = static_cast<double>(b->frames);
    if (v.frame < length) continue;
    if (v.params.loop) {
      // Keeps the overshoot, even over several rounds: frame 2300 in a 1000-frame loop becomes
      // 300.
      v.frame = std::fmod(v.frame, length);
    } else {
      v.active = false;
      v.frame = 0;
    }
  }
}

}  // namespace engine
