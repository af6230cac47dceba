// Sounds of the screens: button clicks, popups, the finish snapshot.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "tools/synth/Clips.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/Filters.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Oscillator.h"
#include "tools/synth/Reverb.h"
#include "tools/synth/Voices.h"

namespace synth {

Signal ButtonClick(int variant) {
  const int v = std::clamp(variant, 1, 7);
  // G5 A5 C6 D6 E6 G6 A6: a major pentatonic, so any two presses in a row sound fine together.
  constexpr std::array<double, 7> kHz = {783.99, 880.0, 1046.5, 1174.66, 1318.51, 1567.98, 1760.0};
  const double hz = kHz[static_cast<size_t>(v - 1)];
  Noise noise("按钮点击" + std::to_string(v));

  Mono out(FramesFor(0.13), 0.0f);
  Oscillator body, overtone;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = SecondsOf(i);
    // A tap bends down into its pitch within a few milliseconds.
    const double bend = 1.0 + 0.35 * std::exp(-t / 0.0025);
    out[i] = static_cast<float>(body.Sine(hz * bend) * Perc(t, 0.0006, 0.026) +
                                overtone.Sine(hz * 2.76 * bend) * Perc(t, 0.0004, 0.008) * 0.22);
  }
  Mix(out, NoiseHit(noise, 4500.0, 0.9, 0.0002, 0.0012, 0.01), 0, 0.35);
  return FinishOneShot(std::move(out), {.peakDb = -3.0, .fadeOut = 0.008});
}

Signal PopupWhoosh() {
  Noise noise("许多弹窗");
  constexpr double kWhoosh = 0.2;  // s until the popup lands
  Mono out(FramesFor(0.45), 0.0f);
  Svf sweep;
  Oscillator pop;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = SecondsOf(i);
    const double u = std::min(t / kWhoosh, 1.0);
    sweep.Tune(450.0 * std::pow(3900.0 / 450.0, u), 1.3);
    const double whoosh = sweep.BandPass(noise.Bipolar()) * SmoothStep(0.0, kWhoosh * 0.85, t) *
                          (1.0 - SmoothStep(kWhoosh * 0.85, kWhoosh * 1.2, t)) * 0.55;
    // The landing: a bubble pop whose pitch jumps up as it bursts.
    const double pt = t - kWhoosh * 0.85;
    double popV = 0.0;
    if (pt >= 0.0) popV = pop.Sine(520.0 + 620.0 * SmoothStep(0.0, 0.03, pt)) * Perc(pt, 0.001, 0.045);
    out[i] = static_cast<float>(whoosh + popV);
  }
  Mix(out, Glockenspiel(2637.02, 0.55), FramesFor(kWhoosh), 0.22);
  Mix(out, Glockenspiel(3951.07, 0.4), FramesFor(kWhoosh + 0.05), 0.14);
  CutAfter(out, 0.5, 0.2);
  out = WithRoom(out, {.roomSize = 0.35, .damping = 0.5}, 0.18, 0.3);
  return FinishOneShot(std::move(out), {.peakDb = -2.0});
}

Signal CameraShutter() {
  Noise noise("结束先相机");
  Mono out(FramesFor(0.5), 0.0f);

  // One blade stop: a dry snap, the ring of the metal body and a thump of the mirror.
  auto snap = [&](double brightness, double ringHz, double ringTau) {
    Mono s = NoiseHit(noise, 3600.0 * brightness, 1.2, 0.0002, 0.0025, 0.03);
    const std::array<Mode, 3> ring = {{{1.0, 0.5, ringTau}, {2.24, 0.35, ringTau * 0.6}, {3.05, 0.2, ringTau * 0.4}}};
    Mix(s, StruckModes(ringHz, ring, 0.0002, 0.08), 0, 0.6);
    Oscillator thump;
    for (size_t i = 0; i < FramesFor(0.05) && i < s.size(); ++i) {
      const double t = SecondsOf(i);
      s[i] += static_cast<float>(thump.Sine(170.0) * Perc(t, 0.0005, 0.012) * 0.6);
    }
    return s;
  };
  Mix(out, snap(0.9, 2100.0, 0.012), 0, 0.75);
  Mix(out, snap(1.1, 3100.0, 0.03), FramesFor(0.072), 1.0);

  // Film advance: a gear train whirring for a moment, then a last latch.
  Biquad gears = Biquad::BandPass(1800.0, 2.0);
  Oscillator teeth;
  for (size_t i = FramesFor(0.16); i < FramesFor(0.36); ++i) {
    const double t = SecondsOf(i);
    const double tooth = 0.5 + 0.5 * teeth.Sine(58.0);
    const double env = SmoothStep(0.16, 0.2, t) * (1.0 - SmoothStep(0.32, 0.36, t));
    out[i] += static_cast<float>(gears.Process(noise.Bipolar()) * tooth * tooth * env * 0.22);
  }
  Mix(out, snap(0.8, 2500.0, 0.01), FramesFor(0.36), 0.3);
  out = WithRoom(out, {.roomSize = 0.25, .damping = 0.6}, 0.12, 0.2);
  return FinishOneShot(std::move(out), {.peakDb = -1.5});
}

}  // namespace synth
