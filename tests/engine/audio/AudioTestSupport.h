/*
 * Tests synthesise interleaved float samples, serialise them into a WAV under a folder of their
 * own, and measure a mix one channel at a time. WriteSineWav feeds Sine straight into WriteWav, so
 * the rate and channel count given to both have to agree or the header would misdescribe the data.
 * A ScratchDir must outlive the use of the files in it, because its destructor deletes the whole
 * tree.
 */
#pragma once
// Helpers for the audio tests: a scratch content folder, WAV files written byte by byte (so the
// decoder is checked against an independent writer), and mix measurements.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <span>
#include <string>
#include <vector>

namespace engine::audiotest {

// A fresh folder under the test temp dir, removed afterwards.
class ScratchDir {
 public:
  // Must run inside a test body or fixture, since gtest has no current test info elsewhere. Suite
  // plus test name makes the folder distinct per test, and clearing it first drops what an aborted
  // run left behind.
  ScratchDir() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = std::string("panflip_audio_") + info->test_suite_name() + "_" + info->name();
    // Parameterised tests carry slashes in their names, which would otherwise turn into nested
    // folders.
    for (char& c : leaf)
      if (c == '/') c = '_';
    path_ = std::filesystem::path(testing::TempDir()) / leaf;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Going through char8_t makes the path constructor read the bytes as UTF-8; a plain char string
// would be read in the platform's narrow encoding, which on Windows need not be UTF-8.
inline std::filesystem::path Utf8Path(const std::string& s) {
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(s.data()), s.size()));
}

// A sine of `seconds` at `hz`, peak `amplitude` (0..1), the same on every channel.
inline std::vector<float> Sine(double seconds, int rate, int channels, double hz = 440, double amplitude = 0.5) {
  // Rounding rather than truncating keeps a product such as 0.01 * 8000 at 80 frames even if it
  // lands just below.
  const auto frames = static_cast<size_t>(std::llround(seconds * rate));
  std::vector<float> out(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      out[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
          static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
  return out;
}

enum class WavFormat { Pcm16, Float32 };

// Writes a canonical RIFF/WAVE file of interleaved samples in [-1, 1].
inline void WriteWav(const std::filesystem::path& path, std::span<const float> samples, int rate, int channels,
                     WavFormat format = WavFormat::Pcm16) {
  std::filesystem::create_directories(path.parent_path());
  const uint16_t bits = format == WavFormat::Pcm16 ? 16 : 32;
  const uint16_t tag = format == WavFormat::Pcm16 ? 1 : 3;
  const auto dataBytes = static_cast<uint32_t>(samples.size() * bits / 8);
  std::vector<uint8_t> bytes;
  // Appends the low n bytes, least significant first, as RIFF requires: put(0x1234, 2) adds 34
  // then 12.
  auto put = [&](uint64_t value, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  auto tagBytes = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
  tagBytes("RIFF");
  // The RIFF size excludes its own first 8 bytes, so the 44-byte header contributes 36.
  put(36 + dataBytes, 4);
  tagBytes("WAVE");
  tagBytes("fmt ");
  put(16, 4);
  put(tag, 2);
  put(static_cast<uint16_t>(channels), 2);
  put(static_cast<uint32_t>(rate), 4);
  // Bytes per second, then bytes per frame: 48000 Hz stereo at 16 bits gives 192000 and 4.
  put(static_cast<uint32_t>(rate * channels * bits / 8), 4);
  put(static_cast<uint16_t>(channels * bits / 8), 2);
  put(bits, 2);
  tagBytes("data");
  put(dataBytes, 4);
  for (float s : samples) {
    if (format == WavFormat::Pcm16) {
      // Scaling by 32767 keeps both ends in int16_t range: 0.5 becomes 16383.5 and rounds to
      // 16384, while -1 becomes -32767.
      const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
      put(static_cast<uint16_t>(static_cast<int16_t>(v)), 2);
    } else {
      // Float samples are copied bit for bit and not clamped, so values beyond 1 reach the decoder
      // as they are.
      uint32_t raw;
      std::memcpy(&raw, &s, 4);
      put(raw, 4);
    }
  }
  // The temporary stream is flushed and closed at the end of this statement, so the file can be
  // read as soon as the function returns.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

inline void WriteSineWav(const std::filesystem::path& path, double seconds, int rate = 22050, int channels = 1) {
  WriteWav(path, Sine(seconds, rate, channels), rate, channels);
}

// Root mean square of one channel of an interleaved mix, over frames [from, to).
inline double Rms(std::span<const float> mix, int channels, int channel, size_t from, size_t to) {
  double sum = 0;
  size_t n = 0;
  // A range reaching past the mix is cut short, and n counts just the frames read, so the mean is
  // not diluted.
  for (size_t f = from; f < to && f * static_cast<size_t>(channels) + static_cast<size_t>(channel) < mix.size(); ++f, ++n) {
    const double v = mix[f * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
    sum += v * v;
  }
  return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

}  // namespace engine::audiotest
