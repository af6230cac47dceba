// The meat's impacts and the lost-piece blip.

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/synth/Clips.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/Filters.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Oscillator.h"

namespace synth {

namespace {

// One fleshy hit starting at frame 0; `k` is the intensity 0..1.
Mono FleshHit(Noise& noise, double k, double seconds) {
  Mono out(FramesFor(seconds), 0.0f);
  // Heavier hits sit lower and ring longer; each variant is detuned a little so repeats differ.
  const double thumpHz = (118.0 - 30.0 * k) * noise.Range(0.93, 1.07);
  const double thumpTau = 0.035 + 0.04 * k;
  const double bodyTau = 0.022 + 0.025 * k;
  const double slapTau = 0.006 + 0.007 * k;
  const double slapHz = (1300.0 + 1500.0 * k) * noise.Range(0.9, 1.1);
  const double squelch = std::clamp((k - 0.2) / 0.8, 0.0, 1.0);
  const double squelchStart = noise.Range(1200.0, 1600.0);

  Oscillator thump;
  Svf body(600.0 + 900.0 * k, 0.9);
  Biquad slap = Biquad::BandPass(slapHz, 1.1);
  Svf squish;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = SecondsOf(i);
    // A pitch drop of the first few milliseconds turns a sine into a thud.
    const double thumpV = thump.Sine(thumpHz * (1.0 + 1.3 * std::exp(-t / 0.01))) *
                          Perc(t, 0.0015, thumpTau) * (0.55 + 0.45 * k);
    const double n = noise.Bipolar();
    const double bodyV = body.Process(n).low * Perc(t, 0.001, bodyTau) * 0.9;
    const double slapV = slap.Process(static_cast<float>(n)) * Perc(t, 0.0004, slapTau) * (0.5 + 0.9 * k);
    // The wet part: a resonance sliding down as the meat flattens.
    squish.Tune(squelchStart * std::exp(-t / 0.05) + 300.0, 3.0);
    const double squishV = squish.BandPass(n) * Perc(t, 0.004, 0.03 + 0.02 * k) * 0.55 * squelch;
    out[i] = static_cast<float>(thumpV + bodyV + slapV + squishV);
  }
  return out;
}

}  // namespace

Signal BodyHit(int variant) {
  const int v = std::clamp(variant, 1, 6);
  const double k = (v - 1) / 5.0;
  Noise noise("bodyC" + std::to_string(v));
  const double seconds = 0.26 + 0.18 * k;
  Mono out = FleshHit(noise, k, seconds);
  // The heavier slaps flop once more as the strip settles.
  if (v >= 4) {
    const size_t at = FramesFor(noise.Range(0.07, 0.1));
    Mix(out, FleshHit(noise, k * 0.4, seconds * 0.6), at, 0.3 + 0.06 * (v - 4));
  }
  // Soft saturation rounds the heavy hits instead of letting the thump poke out.
  // Meat is soft: the top end is rolled off, a little less on the hard slaps.
  const double drive = 1.0 + 1.5 * k;
  Biquad soften = Biquad::LowPass(5500.0 + 3500.0 * k, 0.6);
  for (float& s : out) s = soften.Process(static_cast<float>(std::tanh(s * drive) / drive));
  // Light pats stay quieter than heavy slaps; the game scales them by impact on top.
  return FinishOneShot(std::move(out), {.peakDb = -7.0 + 6.0 * k});
}

Signal Nope() {
  // Two notes down a fifth, the second sagging: "nuh-uh".
  struct Blip {
    double start, length, hz, bend;
  };
  const Blip blips[] = {{0.0, 0.09, 440.0, 1.0}, {0.12, 0.24, 311.13, 0.9}};
  Mono out(FramesFor(0.48), 0.0f);
  for (const Blip& b : blips) {
    const Adsr env{.attack = 0.006, .decay = 0.08, .sustain = 0.7, .release = 0.07};
    Mono note(FramesFor(env.Length(b.length)), 0.0f);
    Oscillator square, sub;
    Svf lowPass;
    for (size_t i = 0; i < note.size(); ++i) {
      const double t = SecondsOf(i);
      const double u = std::min(t / (b.length + env.release), 1.0);
      const double hz = b.hz * (1.0 + (b.bend - 1.0) * u);
      // The filter closes through the note, a muted "wah" down.
      lowPass.Tune(2600.0 - 1700.0 * u, 1.6);
      const double tone = lowPass.Process(square.Square(hz, 0.4)).low + 0.4 * sub.Sine(hz * 0.5);
      note[i] = static_cast<float>(tone * env.At(t, b.length));
    }
    Mix(out, note, FramesFor(b.start), 1.0);
  }
  return FinishOneShot(std::move(out), {.peakDb = -2.0});
}

}  // namespace synth
