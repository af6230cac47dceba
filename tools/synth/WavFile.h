#pragma once
// Reading and writing the clips as 16-bit PCM WAV files, or Ogg Vorbis for music (through
// libsndfile).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/synth/Signal.h"

namespace synth {

struct WavData {
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved

  size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// Writes `signal` at kSampleRate as 16-bit PCM. On failure returns false and sets `error` to a
// message naming the file; a partly written file is removed.
bool WriteWav(const std::filesystem::path& path, const Signal& signal, std::string& error);
// Writes `signal` at kSampleRate as Ogg Vorbis (quality 0.6, about 160 kbit/s for stereo). The
// file is the same bytes for the same signal: the stream's serial number, which libsndfile picks
// at random, is set to a fixed one. On failure as WriteWav.
bool WriteOgg(const std::filesystem::path& path, const Signal& signal, std::string& error);
// Reads any file libsndfile understands as 16-bit samples. On failure returns false with `error`.
bool ReadWav(const std::filesystem::path& path, WavData& out, std::string& error);

}  // namespace synth
