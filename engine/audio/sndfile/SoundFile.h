#pragma once
// Sound files through libsndfile: decoding whole clips (WAV, Ogg Vorbis, FLAC and the other
// formats the library reads) to 16-bit PCM or as they play, writing clips, and writing a mix as
// it is made.
// This header stays free of libsndfile so that tools and tests can include it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/PcmData.h"
#include "engine/audio/PcmStream.h"

namespace engine {

class SoundFile {
 public:
  // Decodes a complete file held in memory. Only mono and stereo are accepted; samples outside
  // the 16-bit range (float files) are clipped, not wrapped. On failure returns nullopt and, if
  // `error` is given, says why ("Format not recognised", "5 channels; mono or stereo expected").
  static std::optional<PcmData> Decode(std::span<const std::byte> bytes, std::string* error = nullptr);
  // Reads `path` and decodes it.
  static std::optional<PcmData> Read(const std::filesystem::path& path, std::string* error = nullptr);
  // Opens `path` for decoding as it plays: the file's bytes are read now (a compressed file is
  // small), its samples only as the stream is read. Null, with `error`, as for Read.
  static std::unique_ptr<PcmStream> OpenStream(const std::filesystem::path& path, std::string* error = nullptr);

  // Writes a whole clip. The extension picks the format: ".wav" 16-bit PCM, ".ogg" Ogg Vorbis,
  // ".flac" 16-bit FLAC.
  static bool Write(const std::filesystem::path& path, const PcmData& pcm, std::string* error = nullptr);

  // Opens a 32-bit float WAV file for writing frames in pieces (a recorded mix). The header is
  // kept up to date after each write, so the file is readable even if the process dies.
  static std::unique_ptr<SoundFile> Create(const std::filesystem::path& path, int sampleRate, int channels,
                                           std::string* error = nullptr);

  ~SoundFile();
  SoundFile(const SoundFile&) = delete;
  SoundFile& operator=(const SoundFile&) = delete;

  // `frames` frames of `channels()` interleaved samples, nominally in [-1, 1].
  bool WriteFrames(const float* interleaved, int64_t frames);
  void Close();

  int channels() const { return channels_; }
  int64_t framesWritten() const { return framesWritten_; }

 private:
  SoundFile() = default;

  void* handle_ = nullptr;  // SNDFILE*
  int channels_ = 0;
  int64_t framesWritten_ = 0;
};

}  // namespace engine
