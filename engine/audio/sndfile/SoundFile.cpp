#include "engine/audio/sndfile/SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <cctype>
#include <cmath>
#include <vector>

namespace engine {
namespace {

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// libsndfile reads from memory through these callbacks; reading through our own stream keeps
// file names (Chinese ones included) out of the library's hands.
struct MemoryReader {
  std::span<const std::byte> bytes;
  sf_count_t position = 0;
};

sf_count_t MemoryLength(void* user) {
  return static_cast<sf_count_t>(static_cast<MemoryReader*>(user)->bytes.size());
}

// Follows the fseek convention and returns the new position, or -1 for an unknown origin or a
// target before the start. A target past the end is accepted; MemoryRead then returns 0 there.
sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
  auto* r = static_cast<MemoryReader*>(user);
  sf_count_t base = 0;
  switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = r->position; break;
    case SEEK_END: base = static_cast<sf_count_t>(r->bytes.size()); break;
    default: return -1;
  }
  const sf_count_t target = base + offset;
  if (target < 0) return -1;
  r->position = target;
  return r->position;
}

sf_count_t MemoryRead(void* out, sf_count_t count, void* user) {
  auto* r = static_cast<MemoryReader*>(user);
  const auto size = static_cast<sf_count_t>(r->bytes.size());
  if (r->position >= size || count <= 0) return 0;
  // Near the end a read is cut short: with 100 bytes held and the position at 90, a request for 64
  // copies 10.
  const sf_count_t n = std::min(count, size - r->position);
  std::memcpy(out, r->bytes.data() + r->position, static_cast<size_t>(n));
  r->position += n;
  return n;
}

// The callback table has a slot for writing, but Decode opens for reading only, so this accepts
// nothing.
sf_count_t MemoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t MemoryTell(void* user) { return static_cast<MemoryReader*>(user)->position; }

std::optional<int> FormatFor(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  // tolower() is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the unsigned char parameter.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".wav") return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  if (ext == ".ogg") return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  if (ext == ".flac") return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
  return std::nullopt;
}

// Samples read as floats normalised to [-1, 1) and converted here: libsndfile would turn float
// files into shorts without any scaling. Integer files come back exactly (they are normalised by
// 1/32768), float files beyond ±1 clip.
void ToPcm16(const float* in, size_t count, int16_t* out) {
  for (size_t i = 0; i < count; ++i) {
    float scaled = std::nearbyint(in[i] * 32768.0f);
    if (std::isnan(scaled)) scaled = 0.0f;
    out[i] = static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
  }
}

bool ReadAll(const std::filesystem::path& path, std::vector<char>& data, std::string* error) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    SetError(error, "cannot open the file");
    return false;
  }
  // In one read of the size the file has (a character at a time costs milliseconds for music).
  const std::streamoff size = in.tellg();
  if (size < 0) {
    SetError(error, "read error");
    return false;
  }
  data.resize(static_cast<size_t>(size));
  in.seekg(0);
  in.read(data.data(), size);
  if (in.gcount() != size) {
    SetError(error, "read error");
    return false;
  }
  return true;
}

// A file's bytes in memory, decoded a piece at a time.
class SndStream final : public PcmStream {
 public:
  static std::unique_ptr<SndStream> Open(std::vector<char> bytes, std::string* error) {
    std::unique_ptr<SndStream> s(new SndStream(std::move(bytes)));
    SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    s->file_ = sf_open_virtual(&io, SFM_READ, &s->info_, &s->reader_);
    if (!s->file_) {
      SetError(error, sf_strerror(nullptr));
      return nullptr;
    }
    if (s->info_.channels != 1 && s->info_.channels != 2) {
      SetError(error, std::to_string(s->info_.channels) + " channels; mono or stereo expected");
      return nullptr;
    }
    if (s->info_.samplerate <= 0 || s->info_.frames <= 0) {
      SetError(error, "no sample rate or no length in the header; cannot stream it");
      return nullptr;
    }
    return s;
  }
  ~SndStream() override {
    if (file_) sf_close(file_);
  }

  int sampleRate() const override { return info_.samplerate; }
  int channels() const override { return info_.channels; }
  int64_t frames() const override { return info_.frames; }
  int64_t Read(int16_t* out, int64_t frames) override {
    scratch_.resize(static_cast<size_t>(frames) * static_cast<size_t>(info_.channels));
    const sf_count_t got = sf_readf_float(file_, scratch_.data(), frames);
    if (got <= 0) return 0;
    ToPcm16(scratch_.data(), static_cast<size_t>(got) * static_cast<size_t>(info_.channels), out);
    return got;
  }
  bool Seek(int64_t frame) override { return sf_seek(file_, frame, SEEK_SET) == frame; }

 private:
  explicit SndStream(std::vector<char> bytes)
      : bytes_(std::move(bytes)), reader_{std::as_bytes(std::span(bytes_))} {}

  std::vector<char> bytes_;
  MemoryReader reader_;
  SF_INFO info_{};
  SNDFILE* file_ = nullptr;
  std::vector<float> scratch_;
};

}  // namespace

std::unique_ptr<PcmStream> SoundFile::OpenStream(const std::filesystem::path& path, std::string* error) {
  std::vector<char> data;
  if (!ReadAll(path, data, error)) return nullptr;
  return SndStream::Open(std::move(data), error);
}

std::optional<PcmData> SoundFile::Decode(std::span<const std::byte> bytes, std::string* error) {
  MemoryReader reader{bytes};
  SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
  if (!file) {
    SetError(error, sf_strerror(nullptr));
    return std::nullopt;
  }
  struct Closer {
    SNDFILE* f;
    ~Closer() { sf_close(f); }
  } closer{file};

  if (info.channels != 1 && info.channels != 2) {
    SetError(error, std::to_string(info.channels) + " channels; mono or stereo expected");
    return std::nullopt;
  }
  if (info.samplerate <= 0) {
    SetError(error, "invalid sample rate " + std::to_string(info.samplerate));
    return std::nullopt;
  }
  PcmData pcm;
  pcm.sampleRate = info.samplerate;
  pcm.channels = info.channels;
  if (info.frames > 0 && info.frames < (int64_t{1} << 31)) pcm.samples.reserve(static_cast<size_t>(info.frames) * info.channels);
  // Read until the stream ends rather than trusting the header's frame count: compressed
  // streams and truncated WAV files may disagree with it.
  constexpr sf_count_t kChunkFrames = 4096;
  std::vector<float> chunk(static_cast<size_t>(kChunkFrames) * info.channels);
  for (;;) {
    const sf_count_t got = sf_readf_float(file, chunk.data(), kChunkFrames);
    if (got <= 0) break;
    const size_t start = pcm.samples.size();
    pcm.samples.resize(start + static_cast<size_t>(got * info.channels));
    ToPcm16(chunk.data(), static_cast<size_t>(got * info.channels), pcm.samples.data() + start);
  }
  if (sf_error(file) != SF_ERR_NO_ERROR) {
    SetError(error, sf_strerror(file));
    return std::nullopt;
  }
  return pcm;
}

std::optional<PcmData> SoundFile::Read(const std::filesystem::path& path, std::string* error) {
  std::vector<char> data;
  if (!ReadAll(path, data, error)) return std::nullopt;
  return Decode(std::as_bytes(std::span(data)), error);
}

bool SoundFile::Write(const std::filesystem::path& path, const PcmData& pcm, std::string* error) {
  const auto format = FormatFor(path);
  if (!format) {
    SetError(error, "unknown sound file extension '" + path.extension().string() + "' (.wav, .ogg or .flac)");
    return false;
  }
  // Checked before the file is opened, so bad data does not overwrite an existing file. The
  // channel test also has to come first, as it keeps the remainder from dividing by zero. Five
  // samples in stereo are refused: 5 % 2 leaves half a frame.
  if ((pcm.channels != 1 && pcm.channels != 2) || pcm.sampleRate <= 0 ||
      pcm.samples.size() % static_cast<size_t>(pcm.channels) != 0) {
    SetError(error, "malformed sound data (mono or stereo, positive rate, whole frames expected)");
    return false;
  }
  SF_INFO info{};
  info.samplerate = pcm.sampleRate;
  info.channels = pcm.channels;
  info.format = *format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    SetError(error, sf_strerror(nullptr));
    return false;
  }
  const sf_count_t written = sf_writef_short(file, pcm.samples.data(), pcm.frames());
  const bool ok = written == pcm.frames();
  if (!ok) SetError(error, sf_strerror(file));
  // The file is closed whether or not the write succeeded, but a failed close is reported only
  // after a good write, so that the earlier message is kept.
  if (sf_close(file) != 0 && ok) {
    SetError(error, "cannot finish writing the file");
    return false;
  }
  return ok;
}

std::unique_ptr<SoundFile> SoundFile::Create(const std::filesystem::path& path, int sampleRate, int channels,
                                             std::string* error) {
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  if (sampleRate <= 0 || channels <= 0 || !sf_format_check(&info)) {
    SetError(error, "unsupported recording format");
    return nullptr;
  }
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    SetError(error, sf_strerror(nullptr));
    return nullptr;
  }
  sf_command(file, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
  std::unique_ptr<SoundFile> result(new SoundFile());
  // The object now owns the handle; Close() releases it.
  result->handle_ = file;
  result->channels_ = channels;
  return result;
}

SoundFile::~SoundFile() { Close(); }

bool SoundFile::WriteFrames(const float* interleaved, int64_t frames) {
  // With no frames to write, the result just says whether the file is still open. After Close() it
  // is false for any count.
  if (!handle_ || frames <= 0) return handle_ != nullptr;
  const sf_count_t written = sf_writef_float(static_cast<SNDFILE*>(handle_), interleaved, frames);
  // A short write still counts the frames that were stored, although the call returns false.
  if (written > 0) framesWritten_ += written;
  return written == frames;
}

void SoundFile::Close() {
  if (!handle_) return;
  sf_close(static_cast<SNDFILE*>(handle_));
  // Clearing the handle makes a second Close() do nothing, including the one from the destructor.
  handle_ = nullptr;
}

}  // namespace engine
