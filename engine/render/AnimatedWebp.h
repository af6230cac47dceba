#pragma once
// Animated WebP clips, through libwebp's animation encoder: frames of RGBA pixels, each shown
// from its timestamp until the next one's, encoded lossy into one file that browsers, image
// viewers and chat apps play. The encoder keeps only what differs from the previous frame, so a
// clip of a mostly still scene stays small.
//
//   AnimatedWebpWriter clip(360, 780, {.quality = 60});
//   for (...) clip.AddFrame(image, milliseconds);
//   std::vector<uint8_t> bytes;
//   if (!clip.Finish(endMilliseconds, bytes, &error)) ...

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Image;

struct AnimatedWebpSettings {
  float quality = 60;       // lossy quality, 0 (smallest) … 100 (best)
  int method = 4;           // effort, 0 (fastest) … 6 (smallest)
  int keyframeEvery = 120;  // at most this many frames between full frames
};

class AnimatedWebpWriter {
 public:
  AnimatedWebpWriter(int width, int height, AnimatedWebpSettings settings = {});
  ~AnimatedWebpWriter();
  AnimatedWebpWriter(const AnimatedWebpWriter&) = delete;
  AnimatedWebpWriter& operator=(const AnimatedWebpWriter&) = delete;

  // False (with the reason in error()) when the encoder could not start or the frame has another
  // size; timestamps must grow.
  bool AddFrame(const Image& frame, int timestampMs);
  // Ends the clip at `endTimestampMs` (the last frame's end) and gives the file's bytes.
  bool Finish(int endTimestampMs, std::vector<uint8_t>& out, std::string* error = nullptr);

  int frames() const { return frames_; }
  const std::string& error() const { return error_; }

 private:
  struct Encoder;
  Encoder* encoder_ = nullptr;
  int width_, height_;
  float quality_;
  int method_;
  int frames_ = 0;
  std::string error_;
};

// What a clip holds, read back with libwebp's demuxer (tests, checks of written files).
struct AnimatedWebpInfo {
  int width = 0, height = 0;
  int frames = 0;
  int durationMs = 0;  // the sum of the frames' durations
};
std::optional<AnimatedWebpInfo> InspectAnimatedWebp(const std::vector<uint8_t>& bytes);

}  // namespace engine
