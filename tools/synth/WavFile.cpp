#include "tools/synth/WavFile.h"

#include <sndfile.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

namespace synth {

namespace {

struct SndFileCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};

std::string Describe(const std::filesystem::path& path, const std::string& what) {
  return path.string() + ": " + what;
}


// The CRC of an Ogg page (polynomial 0x04c11db7, no reflection, initial 0), its CRC field zero.
uint32_t OggCrc(const unsigned char* data, size_t size) {
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) {
    crc ^= static_cast<uint32_t>(data[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

// Gives every page of the Ogg file `path` the serial number `serial` and its CRC again.
bool FixOggSerial(const std::filesystem::path& path, uint32_t serial, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t at = 0;
  while (at + 27 <= bytes.size()) {
    unsigned char* page = bytes.data() + at;
    if (std::memcmp(page, "OggS", 4) != 0) {
      error = Describe(path, "not an Ogg page at byte " + std::to_string(at));
      return false;
    }
    const size_t segments = page[26];
    if (at + 27 + segments > bytes.size()) break;
    size_t size = 27 + segments;
    for (size_t i = 0; i < segments; ++i) size += page[27 + i];
    if (at + size > bytes.size()) break;
    for (int i = 0; i < 4; ++i) page[14 + i] = static_cast<unsigned char>(serial >> (8 * i));
    std::memset(page + 22, 0, 4);
    const uint32_t crc = OggCrc(page, size);
    for (int i = 0; i < 4; ++i) page[22 + i] = static_cast<unsigned char>(crc >> (8 * i));
    at += size;
  }
  if (at != bytes.size()) {
    error = Describe(path, "the last Ogg page is cut short");
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    error = Describe(path, "cannot rewrite the file");
    return false;
  }
  return true;
}

bool Write(const std::filesystem::path& path, const Signal& signal, int format, std::string& error) {
  if (signal.channels < 1 || signal.channels > 2) {
    error = Describe(path, "unsupported channel count " + std::to_string(signal.channels));
    return false;
  }
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = signal.channels;
  info.format = format;
  SNDFILE* raw = sf_open(path.c_str(), SFM_WRITE, &info);
  if (raw == nullptr) {
    error = Describe(path, std::string("cannot open for writing: ") + sf_strerror(nullptr));
    return false;
  }
  if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG) {
    double quality = 0.6;
    sf_command(raw, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  }
  const std::vector<int16_t> pcm = ToPcm16(signal);
  const auto frames = static_cast<sf_count_t>(signal.Frames());
  const sf_count_t written = sf_writef_short(raw, pcm.data(), frames);
  const std::string writeError = written == frames ? "" : sf_strerror(raw);
  const int closeResult = sf_close(raw);
  if (written != frames || closeResult != 0) {
    error = Describe(path, "write failed: " + (writeError.empty() ? std::string(sf_error_number(closeResult)) : writeError));
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return false;
  }
  return true;
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const Signal& signal, std::string& error) {
  return Write(path, signal, SF_FORMAT_WAV | SF_FORMAT_PCM_16, error);
}

bool WriteOgg(const std::filesystem::path& path, const Signal& signal, std::string& error) {
  constexpr uint32_t kSerial = 0x50616e46;  // "PanF"
  if (Write(path, signal, SF_FORMAT_OGG | SF_FORMAT_VORBIS, error) && FixOggSerial(path, kSerial, error)) return true;
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return false;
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
