#pragma once
// One streamed buffer of the OpenAL backend: a PcmStream decoded a piece at a time into a few
// OpenAL buffers queued on the source that plays it, refilled as they are played (Pump, once a
// frame and before every loopback mix). Looping wraps the decoder to the start inside a piece,
// so the join is seamless. Internal to the OpenAL backend; its context must be current.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/audio/PcmStream.h"

namespace engine {

class OpenALStream {
 public:
  // Four pieces of 8192 frames: about 0.75 s ahead at 44.1 kHz, far more than a frame.
  static constexpr int kPieces = 4;
  static constexpr int64_t kPieceFrames = 8192;

  explicit OpenALStream(std::unique_ptr<PcmStream> pcm);
  ~OpenALStream();
  OpenALStream(const OpenALStream&) = delete;
  OpenALStream& operator=(const OpenALStream&) = delete;

  // The OpenAL buffers could be made.
  bool ok() const { return ok_; }

  // Plays on `source` (stopped, nothing attached) from `frame`; false when that is past the end.
  bool Start(uint32_t source, int64_t frame, bool loop);
  // Stops `source` and takes every piece back from it.
  void Detach(uint32_t source);
  void SetLoop(bool loop) { loop_ = loop; }
  bool looping() const { return loop_; }
  // Refills the pieces `source` has played; starts it again if it ran dry with more to come.
  void Pump(uint32_t source);
  // Still playing (or paused, or waiting for its next piece).
  bool Active(uint32_t source) const;
  // The frame of the stream `source` plays now.
  int64_t Position(uint32_t source) const;

 private:
  struct Piece {
    uint32_t buffer;
    int64_t first;   // the stream frame it starts at
    int64_t frames;  // its length
  };
  // Decodes the next piece into `buffer`; false at the end of a stream that does not loop.
  bool Fill(uint32_t buffer, Piece& piece);
  void QueueFree(uint32_t source);

  std::unique_ptr<PcmStream> pcm_;
  std::vector<uint32_t> free_;  // OpenAL buffers not on the queue
  std::vector<uint32_t> all_;
  std::deque<Piece> queued_;    // in play order
  std::vector<int16_t> scratch_;
  int64_t next_ = 0;  // the stream frame the next piece starts at
  bool loop_ = false;
  bool ended_ = false;   // decoded to the end (not looping)
  bool playing_ = false;  // started and not yet detached or played out
  bool ok_ = false;
};

}  // namespace engine
