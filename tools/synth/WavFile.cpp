/*
 * Moves interleaved 16-bit samples between memory and disk through libsndfile. Writing converts
 * the signal to PCM and stores it in one call; reading sizes its buffer from the file header, then
 * fills it. Both return false on failure, with a message that starts with the path.
 */
#include "tools/synth/WavFile.h"

#include <sndfile.h>

#include <memory>
#include <system_error>

namespace synth {

namespace {

struct SndFileCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};

std::string Describe(const std::filesystem::path& path, const std::string& what) {
  return path.string() + ": " + what;
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const Signal& signal, std::string& error) {
  // Checked before sf_open, which would truncate an existing file.
  if (signal.channels < 1 || signal.channels > 2) {
    error = Describe(path, "unsupported channel count " + std::to_string(signal.channels));
    return false;
  }
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = signal.channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* raw = sf_open(path.c_str(), SFM_WRITE, &info);
  if (raw == nullptr) {
    error = Describe(path, std::string("cannot open for writing: ") + sf_strerror(nullptr));
    return false;
  }
  const std::vector<int16_t> pcm = ToPcm16(signal);
  const auto frames = static_cast<sf_count_t>(signal.Frames());
  const sf_count_t written = sf_writef_short(raw, pcm.data(), frames);
  // The error text is copied while the handle is still open; sf_close frees it.
  const std::string writeError = written == frames ? "" : sf_strerror(raw);
  const int closeResult = sf_close(raw);
  if (written != frames || closeResult != 0) {
    // If every frame was written but closing failed, writeError is empty and the close code
    // supplies the text.
    error = Describe(path, "write failed: " + (writeError.empty() ? std::string(sf_error_number(closeResult)) : writeError));
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return false;
  }
  return true;
}

bool ReadWav(const std::filesystem::path& path, WavData& out, std::string& error) {
  // libsndfile expects a zeroed format when opening for reading.
  SF_INFO info{};
  SNDFILE* raw = sf_open(path.c_str(), SFM_READ, &info);
  if (raw == nullptr) {
    error = Describe(path, std::string("cannot read: ") + sf_strerror(nullptr));
    return false;
  }
  std::unique_ptr<SNDFILE, SndFileCloser> file(raw);
  out.sampleRate = info.samplerate;
  out.channels = info.channels;
  // Frames count one sample per channel: 3 stereo frames need 6 values.
  out.samples.assign(static_cast<size_t>(info.frames * info.channels), 0);
  const sf_count_t read = sf_readf_short(file.get(), out.samples.data(), info.frames);
  // On a short read `out` keeps its full size, with zeros after the last sample read.
  if (read != info.frames) {
    error = Describe(path, "truncated: " + std::to_string(read) + " of " + std::to_string(info.frames) + " frames");
    return false;
  }
  return true;
}

}  // namespace synth
