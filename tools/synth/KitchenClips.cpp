// The pan's sizzle and the wind prop's fart.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/synth/Clips.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/Filters.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Oscillator.h"
#include "tools/synth/Voices.h"

namespace synth {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}  // namespace

Signal Sizzle() {
  Noise noise("sizzle");
  // Five seconds is long enough that the ear does not catch the pattern repeating.
  const size_t frames = FramesFor(5.0);
  const double loopSeconds = SecondsOf(frames);

  // The fat's activity swells and settles. Whole numbers of cycles per loop keep it periodic.
  const double phases[3] = {noise.Range(0, kTwoPi), noise.Range(0, kTwoPi), noise.Range(0, kTwoPi)};
  auto activity = [&](size_t i) {
    const double u = kTwoPi * SecondsOf(i) / loopSeconds;
    return 0.78 + 0.12 * std::sin(3 * u + phases[0]) + 0.07 * std::sin(7 * u + phases[1]) +
           0.04 * std::sin(13 * u + phases[2]);
  };

  // Hiss: the steady steam, high and airy.
  Mono hiss(frames);
  for (float& s : hiss) s = noise.Bipolar();
  Biquad hissHigh = Biquad::HighPass(3200.0, 0.7);
  Biquad hissLow = Biquad::LowPass(11000.0, 0.7);
  ProcessCircular(hiss, [&](float x) { return hissLow.Process(hissHigh.Process(x)); });

  // Crackle: a dense rain of tiny bursting droplets, mostly faint with the odd loud one.
  Mono ticks(frames, 0.0f);
  for (double t = noise.Exponential(1.0 / 1500.0); t < loopSeconds; t += noise.Exponential(1.0 / 1500.0)) {
    const size_t i = std::min(frames - 1, FramesFor(t));
    const double a = activity(i);
    if (noise.Uniform() > a * a) continue;  // fewer droplets when the pan calms down
    const double u = noise.Uniform();
    ticks[i] += static_cast<float>((noise.Uniform() < 0.5 ? -1.0 : 1.0) * u * u * u);
  }
  Biquad crackleA = Biquad::BandPass(4300.0, 1.4);
  Biquad crackleB = Biquad::BandPass(7200.0, 1.2);
  Biquad crackleHigh = Biquad::HighPass(2500.0, 0.7);
  ProcessCircular(ticks, [&](float x) {
    return crackleA.Process(x) * 1.2f + crackleB.Process(x) + crackleHigh.Process(x) * 0.35f;
  });

  Mono out(frames, 0.0f);
  for (size_t i = 0; i < frames; ++i) {
    out[i] = static_cast<float>(hiss[i] * 0.11 * activity(i) + ticks[i] * 1.1);
  }

  // Spits: bigger pops of fat, lower and louder.
  for (double t = noise.Exponential(1.0 / 7.0); t < loopSeconds; t += noise.Exponential(1.0 / 7.0)) {
    const Mono pop = NoiseHit(noise, noise.Range(1400.0, 3400.0), 1.3, 0.0003, noise.Range(0.003, 0.01), 0.05);
    MixWrapped(out, pop, FramesFor(t), noise.Range(0.2, 0.5));
  }
  // Bubbling: soft low blips of the oil under the meat.
  for (double t = noise.Exponential(1.0 / 22.0); t < loopSeconds; t += noise.Exponential(1.0 / 22.0)) {
    const double hz = noise.Range(500.0, 1100.0);
    Mono blip(FramesFor(0.03), 0.0f);
    Oscillator osc;
    for (size_t i = 0; i < blip.size(); ++i) {
      const double bt = SecondsOf(i);
      blip[i] = static_cast<float>(osc.Sine(hz * (1.0 + 0.6 * bt / 0.03)) * Perc(bt, 0.002, 0.007));
    }
    MixWrapped(out, blip, FramesFor(t), noise.Range(0.03, 0.09));
  }
  // Frying is a dense texture, not a few loud pops: a soft limit evens the crackle out so the
  // loop reads as steady sizzling at a modest peak level.
  const float peak = Peak(out);
  for (float& s : out) s = static_cast<float>(std::tanh(2.5 * s / peak));
  return FinishLoop(std::move(out), -5.0);
}

Signal Fart() {
  Noise noise("放屁关卡");
  const double seconds = 1.2;
  const double gate = 0.95;
  const Adsr env{.attack = 0.025, .decay = 0.25, .sustain = 0.85, .release = 0.2};
  Mono out(FramesFor(seconds), 0.0f);

  // The sputter at the end: on/off puffs that get shorter and weaker.
  struct Puff {
    double start, end, level;
  };
  std::vector<Puff> puffs = {{0.0, 0.78, 1.0}};
  {
    double t = 0.78;
    double level = 1.0;
    while (t < seconds) {
      t += noise.Range(0.018, 0.04);  // gap
      const double len = noise.Range(0.03, 0.07);
      level *= noise.Range(0.65, 0.85);
      puffs.push_back({t, t + len, level});
      t += len;
    }
  }
  auto puffGain = [&](double t) {
    double g = 0.0;
    for (const Puff& p : puffs) {
      if (t < p.start - 0.006 || t > p.end + 0.006) continue;
      g = std::max(g, p.level * SmoothStep(p.start - 0.006, p.start, t) * (1.0 - SmoothStep(p.end, p.end + 0.006, t)));
    }
    return g;
  };

  double phase = 0.0;
  double jitter = 1.0;
  double shimmer = 1.0;
  Oscillator flutter, flutterRate;
  Svf tract;
  Biquad rasp = Biquad::BandPass(1150.0, 4.0);
  Biquad turbulence = Biquad::BandPass(700.0, 1.0);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = SecondsOf(i);
    // Pressure builds, the pitch rises, wobbles, then sinks as the air runs out.
    const double hz = (72.0 + 40.0 * SmoothStep(0.0, 0.12, t) - 42.0 * SmoothStep(0.5, 1.15, t) +
                       7.0 * std::sin(kTwoPi * 3.1 * t)) *
                      jitter;
    phase += hz / kSampleRate;
    if (phase >= 1.0) {
      phase -= 1.0;
      // Irregular flaps, each a little different in length and strength: rough, not a clean buzz.
      jitter = 1.0 + 0.14 * noise.Bipolar();
      shimmer = 1.0 + 0.35 * noise.Bipolar();
    }
    constexpr double kWidth = 0.32;
    const double pulse = phase < kWidth ? 0.5 - 0.5 * std::cos(kTwoPi * phase / kWidth) : 0.0;
    const double flap = 0.62 + 0.38 * flutter.Sine(16.0 + 6.0 * flutterRate.Sine(1.3));
    const double level = env.At(t, gate) * puffGain(t) * flap * shimmer;

    tract.Tune(380.0 + 420.0 * std::min(level, 1.0), 2.4);
    const double voiced = tract.Process(pulse - kWidth * 0.5).low;
    const double n = noise.Bipolar();
    const double raspy = rasp.Process(static_cast<float>(pulse - kWidth * 0.5)) * 0.6;
    const double wet = turbulence.Process(static_cast<float>(n * (0.3 + pulse))) * 0.35;
    out[i] = static_cast<float>((voiced * 1.4 + raspy + wet) * level);
  }
  // Muffled, as it should be.
  Biquad muffle = Biquad::LowPass(4500.0, 0.7);
  for (float& s : out) s = muffle.Process(static_cast<float>(std::tanh(s * 2.5) / 2.5));
  return FinishOneShot(std::move(out), {.peakDb = -1.0});
}

}  // namespace synth
