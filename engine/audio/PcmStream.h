#pragma once
// Sound decoded piece by piece as it plays, instead of all at once: long music is streamed from
// its compressed file, so that nobody waits for (or keeps) tens of megabytes of samples. The
// audio backends read a stream ahead of the voice that plays it.

#include <cstdint>

namespace engine {

class PcmStream {
 public:
  virtual ~PcmStream() = default;
  virtual int sampleRate() const = 0;  // Hz
  virtual int channels() const = 0;    // 1 or 2
  virtual int64_t frames() const = 0;  // the whole length
  // Decodes up to `frames` frames of interleaved 16-bit samples into `out`, from the current
  // position on; returns how many it decoded (fewer at the end, 0 past it).
  virtual int64_t Read(int16_t* out, int64_t frames) = 0;
  // Moves to `frame` (0 … frames()); false when the stream cannot.
  virtual bool Seek(int64_t frame) = 0;
};

}  // namespace engine
