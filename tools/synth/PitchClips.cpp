// Short tonal sounds that are replayed at climbing pitch: clear fundamentals, so every step of
// the climb is heard as a step.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/Clips.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/Filters.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Oscillator.h"
#include "tools/synth/Voices.h"

namespace synth {

Signal Gulp() {
  Noise noise("EatSound");
  const Adsr env{.attack = 0.004, .decay = 0.06, .sustain = 0.45, .release = 0.06};
  constexpr double kGate = 0.08;
  Mono out(FramesFor(env.Length(kGate) + 0.01), 0.0f);
  Oscillator tone, second;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = SecondsOf(i);
    // "Nom": the pitch scoops up as the mouth closes, then settles.
    const double hz = 240.0 + 290.0 * SmoothStep(0.0, 0.045, t) - 70.0 * SmoothStep(0.05, 0.14, t);
    out[i] = static_cast<float>((tone.Sine(hz) + 0.25 * second.Sine(2.0 * hz)) * env.At(t, kGate));
  }
  Mix(out, NoiseHit(noise, 2400.0, 1.0, 0.0003, 0.003, 0.02), 0, 0.3);  // the bite
  return FinishOneShot(std::move(out), {.peakDb = -2.0});
}

Signal SadFrog() {
  // "Rib... bit", the second syllable drooping.
  struct Syllable {
    double start, length, fromHz, toHz;
  };
  const Syllable syllables[] = {{0.0, 0.15, 195.0, 175.0}, {0.21, 0.26, 178.0, 122.0}};
  const Adsr env{.attack = 0.015, .decay = 0.06, .sustain = 0.8, .release = 0.06};
  Mono out(FramesFor(0.56), 0.0f);
  for (const Syllable& s : syllables) {
    Mono voice(FramesFor(env.Length(s.length)), 0.0f);
    double phase = 0.0;
    Oscillator croak;
    Biquad low = Biquad::BandPass(520.0, 3.0);
    Biquad high = Biquad::BandPass(1150.0, 4.0);
    for (size_t i = 0; i < voice.size(); ++i) {
      const double t = SecondsOf(i);
      const double u = std::min(t / s.length, 1.0);
      const double hz = s.fromHz + (s.toHz - s.fromHz) * u * u;
      phase += hz / kSampleRate;
      phase -= std::floor(phase);
      constexpr double kWidth = 0.25;
      const double pulse = phase < kWidth ? 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * phase / kWidth) : 0.0;
      // The throat's rattle: a fast flutter on the voice.
      const double rough = 0.7 + 0.3 * croak.Sine(27.0);
      const float x = static_cast<float>((pulse - kWidth * 0.5) * rough);
      voice[i] = static_cast<float>((low.Process(x) * 1.2 + high.Process(x) * 0.5 + x * 0.25) * env.At(t, s.length));
    }
    Mix(out, voice, FramesFor(s.start), 1.0);
  }
  return FinishOneShot(std::move(out), {.peakDb = -2.0});
}

Signal SpitRise() {
  Noise noise("吐东西时升调");
  Mono out(FramesFor(0.17), 0.0f);
  Oscillator tone, second;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = SecondsOf(i);
    // "Ptoo": the lips burst, then a short falling whistle.
    const double hz = 700.0 + 480.0 * std::exp(-t / 0.03);
    const double env = Perc(t - 0.006, 0.003, 0.04);
    out[i] = static_cast<float>((tone.Sine(hz) * 0.85 + second.Sine(2.0 * hz) * 0.18) * env);
  }
  Mix(out, NoiseHit(noise, 1600.0, 1.2, 0.0003, 0.005, 0.03), 0, 0.45);
  return FinishOneShot(std::move(out), {.peakDb = -2.0});
}

}  // namespace synth
