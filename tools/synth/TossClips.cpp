// The toss's own sounds: the tentacle letting a piece go and the pan flipping.

#include <cmath>

#include "tools/synth/Clips.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/Filters.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Oscillator.h"

namespace synth {

Signal LetGo() {
  // A soft "fwup": breathy noise swept down through a band-pass as the strip drops away, over a
  // low sine that falls an octave, and a tiny wet unstick at the start.
  Noise noise("letgo");
  const double seconds = 0.32;
  Mono out(FramesFor(seconds), 0.0f);
  Svf sweep;
  Oscillator drop;
  Biquad unstick = Biquad::BandPass(1800.0, 2.0);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = SecondsOf(i);
    const double n = noise.Bipolar();
    sweep.Tune(2400.0 * std::exp(-t / 0.09) + 350.0, 1.8);
    const double air = sweep.BandPass(n) * Perc(t, 0.02, 0.09) * 0.8;
    const double fall = drop.Sine(260.0 * std::exp(-t / 0.2)) * Perc(t, 0.008, 0.08) * 0.45;
    const double pop = unstick.Process(static_cast<float>(n)) * Perc(t, 0.0005, 0.008) * 0.6;
    out[i] = static_cast<float>(air + fall + pop);
  }
  return FinishOneShot(std::move(out), {.peakDb = -6.0});
}

Signal PanFlip() {
  // A cast-iron pan jerked up: a short metallic clank (a few inharmonic partials of a thick
  // plate, damped by the hand) on top of a quick whoosh of air.
  Noise noise("panflip");
  const double seconds = 0.45;
  Mono out(FramesFor(seconds), 0.0f);
  struct Partial {
    double hz, gain, tau;
  };
  const Partial partials[] = {{420.0, 0.5, 0.09}, {1130.0, 0.35, 0.06}, {2210.0, 0.22, 0.04}, {3470.0, 0.12, 0.025}};
  Oscillator osc[4];
  Svf whoosh;
  Biquad knock = Biquad::BandPass(900.0, 1.4);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = SecondsOf(i);
    double metal = 0.0;
    for (int p = 0; p < 4; ++p) metal += osc[p].Sine(partials[p].hz) * partials[p].gain * Perc(t, 0.001, partials[p].tau);
    const double n = noise.Bipolar();
    const double hit = knock.Process(static_cast<float>(n)) * Perc(t, 0.0005, 0.012) * 0.8;
    whoosh.Tune(600.0 + 2200.0 * SmoothStep(0.0, 0.12, t) * std::exp(-t / 0.25), 1.2);
    const double air = whoosh.BandPass(n) * Perc(t, 0.03, 0.12) * 0.5;
    out[i] = static_cast<float>(metal + hit + air);
  }
  return FinishOneShot(std::move(out), {.peakDb = -5.0});
}

}  // namespace synth
