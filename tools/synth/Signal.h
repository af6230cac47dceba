#pragma once
// Sample buffers and the finishing steps every clip goes through before it is written.
//
// Generators work on mono float buffers at kSampleRate, with no fixed level: finishing removes DC,
// fades the ends of one-shots, and scales the peak to the level the clip is meant to have.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 44100;

using Mono = std::vector<float>;

// Number of frames in `seconds` (rounded to the nearest frame, never negative).
size_t FramesFor(double seconds);
double SecondsOf(size_t frames);
double MidiToHz(double midi);
double DbToGain(double db);

// Adds `src` × `gain` into `dst` starting at frame `at`; `dst` grows to fit.
void Mix(Mono& dst, const Mono& src, size_t at, double gain = 1.0);
// Adds `src` × `gain` into the fixed-length loop buffer `dst` starting at frame `at` (taken
// modulo the loop length); whatever runs past the end continues at the start.
void MixWrapped(Mono& dst, const Mono& src, size_t at, double gain = 1.0);
// Equal-power pan of a mono voice into a stereo pair of loop buffers. `pan` in [-1, 1].
void MixWrappedPanned(Mono& left, Mono& right, const Mono& src, size_t at, double gain, double pan);

// Runs a stateful per-sample process over a loop as if the loop had always been playing: the
// buffer is fed through twice and the second pass is kept, so filter and echo memories at the
// end of the loop carry into its start and the seam is continuous. `fn` maps float to float.
template <class Fn>
void ProcessCircular(Mono& loop, Fn&& fn) {
  for (float x : loop) fn(x);
  for (float& x : loop) x = fn(x);
}

// Fades `x` out over [seconds - fade, seconds] and cuts it there: for sounds whose natural ring
// would outlast their job.
void CutAfter(Mono& x, double seconds, double fade);

float Peak(const Mono& x);
double Mean(const Mono& x);

// A finished clip: interleaved frames, 1 channel (effects) or 2 (music), at kSampleRate.
struct Signal {
  int channels = 1;
  std::vector<float> samples;

  size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  double Seconds() const { return SecondsOf(Frames()); }
};

// How a one-shot is finished.
struct OneShotDef {
  double peakDb = -1.0;        // target peak, dBFS
  double fadeIn = 0.0005;      // s; long enough to kill a step, short enough to keep the attack
  double fadeOut = 0.012;      // s
  double tailFloorDb = -66.0;  // trailing audio below this (relative to the peak) is trimmed
};

// DC blocking (20 Hz high-pass), trailing-silence trim, raised-cosine fades, peak normalisation.
// The result starts and ends on exact zeros.
Signal FinishOneShot(Mono raw, const OneShotDef& def = {});
// Mean removal (which keeps the seam), peak normalisation; the length is kept exactly.
Signal FinishLoop(Mono raw, double peakDb);
Signal FinishLoopStereo(Mono left, Mono right, double peakDb);

// Rounded 16-bit PCM, the form the clips are stored in.
std::vector<int16_t> ToPcm16(const Signal& signal);

}  // namespace synth
