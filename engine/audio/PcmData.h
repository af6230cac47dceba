#pragma once
// Decoded sound: interleaved signed 16-bit samples, mono or stereo. This is what clips are made
// of and what the sound synthesiser writes.

#include <cstdint>
#include <vector>

namespace engine {

struct PcmData {
  int sampleRate = 0;             // frames per second, Hz
  int channels = 0;               // 1 (mono) or 2 (stereo, left first)
  std::vector<int16_t> samples;   // frames() * channels values

  int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
  double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

}  // namespace engine
