/*
 * Converts units, adds voices into buffers, and turns a raw buffer into a levelled Signal that can
 * be rounded to 16 bits. Voices are summed at whatever level they come, because the finishing
 * functions measure the peak and scale to the target as their last step. One-shots may be
 * filtered, trimmed and faded at their ends; loops get only a constant offset and a gain, since
 * anything that treats the ends differently would break the seam.
 */
#include "tools/synth/Signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/Filters.h"

namespace synth {

size_t FramesFor(double seconds) {
  // The guard matters because a negative value cast to size_t would not give a usable count.
  // 0.0003 s is 13.23 frames and becomes 13.
  return seconds <= 0.0 ? 0 : static_cast<size_t>(std::llround(seconds * kSampleRate));
}

double SecondsOf(size_t frames) { return static_cast<double>(frames) / kSampleRate; }

double MidiToHz(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

void Mix(Mono& dst, const Mono& src, size_t at, double gain) {
  // Growth depends on `at` too: an empty `src` placed past the end still pads `dst` with silence
  // up to `at`.
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  const float g = static_cast<float>(gain);
  for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * g;
}

void MixWrapped(Mono& dst, const Mono& src, size_t at, double gain) {
  // Also keeps the modulo below from dividing by zero. A `src` longer than the loop wraps as often
  // as needed and piles up on itself.
  if (dst.empty()) return;
  const float g = static_cast<float>(gain);
  size_t j = at % dst.size();
  for (float s : src) {
    dst[j] += s * g;
    if (++j == dst.size()) j = 0;
  }
}

void MixWrappedPanned(Mono& left, Mono& right, const Mono& src, size_t at, double gain, double pan) {
  // Maps pan to 0..pi/2, where cos² + sin² = 1 keeps the power constant. Centre gives pi/4, so
  // both sides get about 0.707; -1 gives left 1 and right 0.
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
  MixWrapped(left, src, at, gain * std::cos(angle));
  MixWrapped(right, src, at, gain * std::sin(angle));
}

void CutAfter(Mono& x, double seconds, double fade) {
  // If `x` is already shorter than `seconds`, the fade moves to its real end rather than being
  // skipped. With 0.9 and 0.4 on a long buffer it runs from 0.5 s to 0.9 s.
  const size_t end = std::min(x.size(), FramesFor(seconds));
  const size_t fadeFrames = std::min(end, FramesFor(fade));
  for (size_t i = 0; i < fadeFrames; ++i) {
    // Counting from i + 1 makes u exactly 1 on the last kept frame, so its gain reaches zero.
    const double u = static_cast<double>(i + 1) / static_cast<double>(fadeFrames);
    x[end - fadeFrames + i] *= static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * u));
  }
  x.resize(end);
}

float Peak(const Mono& x) {
  float peak = 0.0f;
  for (float s : x) peak = std::max(peak, std::fabs(s));
  return peak;
}

double Mean(const Mono& x) {
  if (x.empty()) return 0.0;
  double sum = 0.0;
  for (float s : x) sum += s;
  return sum / static_cast<double>(x.size());
}

namespace {

void Scale(Mono& x, double gain) {
  const float g = static_cast<float>(gain);
  for (float& s : x) s *= g;
}

// Raised-cosine gain from 0 to 1 over `n` frames at the start (`rising`) or the end.
void Fade(Mono& x, size_t n, bool rising) {
  n = std::min(n, x.size());
  for (size_t i = 0; i < n; ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(n);
    const float g = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * u));
    if (rising) {
      x[i] *= g;
    } else {
      x[x.size() - 1 - i] *= g;
    }
  }
}

}  // namespace

Signal FinishOneShot(Mono raw, const OneShotDef& def) {
  // Two poles at 20 Hz: below anything a phone speaker plays, enough to take out DC.
  Biquad dcBlock = Biquad::HighPass(20.0);
  // Comes first, so that an offset cannot inflate the peak that sets the trim threshold and the
  // final gain.
  for (float& s : raw) s = dcBlock.Process(s);

  const float peak = Peak(raw);
  if (peak > 0.0f) {
    // With the default -66 dB the threshold is about 0.0005 of the peak. A silent buffer skips the
    // trim and keeps its length.
    const float floor = peak * static_cast<float>(DbToGain(def.tailFloorDb));
    size_t last = raw.size();
    while (last > 0 && std::fabs(raw[last - 1]) < floor) --last;
    // Keeps up to 10 ms (441 frames) after the last audible frame. The default 12 ms fade-out is
    // 529 frames, so it can reach slightly into audible sound.
    raw.resize(std::min(raw.size(), last + FramesFor(0.01)));
  }
  Fade(raw, FramesFor(def.fadeIn), true);
  Fade(raw, FramesFor(def.fadeOut), false);
  if (!raw.empty()) {
    // Pins both ends even when a fade length of zero frames left them untouched.
    raw.front() = 0.0f;
    raw.back() = 0.0f;
  }
  // Measured again because the fades may have lowered the loudest frame; the old peak would then
  // leave the clip under its target.
  const float finalPeak = Peak(raw);
  if (finalPeak > 0.0f) Scale(raw, DbToGain(def.peakDb) / finalPeak);
  return Signal{.channels = 1, .samples = std::move(raw)};
}

Signal FinishLoop(Mono raw, double peakDb) {
  const float mean = static_cast<float>(Mean(raw));
  for (float& s : raw) s -= mean;
  const float peak = Peak(raw);
  if (peak > 0.0f) Scale(raw, DbToGain(peakDb) / peak);
  return Signal{.channels = 1, .samples = std::move(raw)};
}

Signal FinishLoopStereo(Mono left, Mono right, double peakDb) {
  // The interleaving below indexes both sides by the left length, so a shorter right side is
  // padded with silence and a longer one is cut.
  right.resize(left.size(), 0.0f);
  const float meanL = static_cast<float>(Mean(left));
  const float meanR = static_cast<float>(Mean(right));
  for (float& s : left) s -= meanL;
  for (float& s : right) s -= meanR;
  // One gain from the louder side keeps the stereo balance; scaling each side by itself would
  // shift it.
  const float peak = std::max(Peak(left), Peak(right));
  const double gain = peak > 0.0f ? DbToGain(peakDb) / peak : 1.0;
  Signal out{.channels = 2, .samples = {}};
  out.samples.resize(left.size() * 2);
  for (size_t i = 0; i < left.size(); ++i) {
    out.samples[2 * i] = static_cast<float>(left[i] * gain);
    out.samples[2 * i + 1] = static_cast<float>(right[i] * gain);
  }
  return out;
}

std::vector<int16_t> ToPcm16(const Signal& signal) {
  std::vector<int16_t> pcm(signal.samples.size());
  for (size_t i = 0; i < pcm.size(); ++i) {
    // Clamping before the conversion keeps overshoots from overflowing int16_t. The range is
    // symmetric: -1 becomes -32767, and 0.5 becomes 16383.5, which rounds to 16384.
    const double v = std::clamp(static_cast<double>(signal.samples[i]), -1.0, 1.0) * 32767.0;
    pcm[i] = static_cast<int16_t>(std::lround(v));
  }
  return pcm;
}

}  // namespace synth
