/*
 * Walks interleaved samples one channel at a time, keeping the worst channel for most figures but
 * pooling all channels for the RMS.
 */
#include "tools/synth/ClipStats.h"

#include <algorithm>
#include <cmath>

namespace synth {

ClipStats Measure(const WavData& wav) {
  ClipStats s;
  const size_t frames = wav.Frames();
  // An empty clip or a bad rate returns all zeros, which also avoids dividing by zero below.
  if (frames == 0 || wav.sampleRate <= 0) return s;
  s.seconds = static_cast<double>(frames) / wav.sampleRate;
  const auto ch = static_cast<size_t>(wav.channels);
  auto at = [&](size_t frame, size_t c) { return wav.samples[frame * ch + c] / 32768.0; };
  double sumSquares = 0.0;
  for (size_t c = 0; c < ch; ++c) {
    // These restart per channel, so offsets of +0.1 and -0.1 report 0.1 instead of cancelling.
    double sum = 0.0, stepSquares = 0.0;
    for (size_t i = 0; i < frames; ++i) {
      const double x = at(i, c);
      sum += x;
      sumSquares += x * x;
      s.peak = std::max(s.peak, std::fabs(x));
      if (i > 0) {
        const double d = x - at(i - 1, c);
        stepSquares += d * d;
      }
    }
    s.dc = std::max(s.dc, std::fabs(sum / static_cast<double>(frames)));
    // N frames have N - 1 steps between them.
    if (frames > 1) s.typicalStep = std::max(s.typicalStep, std::sqrt(stepSquares / static_cast<double>(frames - 1)));
    s.seamStep = std::max(s.seamStep, std::fabs(at(frames - 1, c) - at(0, c)));
    s.edge = std::max({s.edge, std::fabs(at(0, c)), std::fabs(at(frames - 1, c))});
  }
  s.rms = std::sqrt(sumSquares / static_cast<double>(wav.samples.size()));
  return s;
}

}  // namespace synth
