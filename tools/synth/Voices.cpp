/*
 * Builds each instrument note as a new mono buffer from a few ingredients: decaying sine partials
 * for struck bars and plates, filtered noise for clicks and brushes, and enveloped oscillators for
 * held or swept tones. Struck voices usually start from StruckModes and mix a short NoiseHit at
 * frame 0 for the contact sound. Velocity often changes the tone as well as the level. Peaks are
 * not normalised here, so callers set the balance when mixing.
 */
#include "tools/synth/Voices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "tools/synth/Envelope.h"
#include "tools/synth/Filters.h"
#include "tools/synth/Oscillator.h"

namespace synth {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}  // namespace

Mono StruckModes(double hz, std::span<const Mode> modes, double attack, double seconds) {
  Mono out(FramesFor(seconds), 0.0f);
  for (const Mode& m : modes) {
    const double f = hz * m.ratio;
    // Leaves out partials close to or above half the sample rate, 22050 Hz, where they would
    // alias. A 2093 Hz glockenspiel note loses its 8.933 partial, which would lie near 18.7 kHz.
    if (f > 18000.0 || m.amp == 0.0) continue;
    const double w = kTwoPi * f / kSampleRate;
    // Rotating phasor instead of a sin() per sample; renormalised now and then against drift.
    double re = 1.0, im = 0.0;
    // Each frame turns the point (re, im) by the angle w, and im is the sine. Starting at (1, 0)
    // makes the partial begin at zero.
    const double cw = std::cos(w), sw = std::sin(w);
    const double decay = std::exp(-1.0 / (m.tau * kSampleRate));
    double level = m.amp;
    const size_t attackFrames = std::max<size_t>(1, FramesFor(attack));
    // A mode is done once it has decayed below -100 dB of its start.
    const size_t active = std::min(out.size(), attackFrames + FramesFor(m.tau * 11.5));
    for (size_t i = 0; i < active; ++i) {
      const double a = i < attackFrames ? static_cast<double>(i) / attackFrames : 1.0;
      out[i] += static_cast<float>(im * level * a);
      // Held in a temporary because the next line still needs the old re; overwriting it early
      // would distort the rotation.
      const double nre = re * cw - im * sw;
      im = re * sw + im * cw;
      re = nre;
      if ((i & 1023) == 1023) {
        const double norm = 1.0 / std::sqrt(re * re + im * im);
        re *= norm;
        im *= norm;
      }
      // The level holds at full during the attack ramp, so a longer attack delays the decay
      // instead of eating into the peak.
      if (i >= attackFrames) level *= decay;
    }
  }
  return out;
}

// The band-pass runs on steady noise and the envelope is applied after it, so the filter's own
// ringing is shaped too. One value is drawn from the caller's generator per frame, so `seconds`
// also sets how many draws this hit uses.
Mono NoiseHit(Noise& noise, double centreHz, double q, double attack, double tau, double seconds) {
  Mono out(FramesFor(seconds), 0.0f);
  Biquad band = Biquad::BandPass(centreHz, q);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = SecondsOf(i);
    out[i] = static_cast<float>(band.Process(noise.Bipolar()) * Perc(t, attack, tau));
  }
  return out;
}

Mono Marimba(double hz, double velocity, Noise& noise) {
  // Lower bars ring longer; the tuned fourth-harmonic overtone is what makes it a marimba.
  const double tau = std::clamp(0.32 * std::sqrt(262.0 / hz), 0.12, 0.6);
  // The decay is 0.32 s at 262 Hz and 0.16 s at 1048 Hz, held between 0.12 and 0.6 s. Overtones
  // carry velocity here and again in the final scaling, so they follow its square: at 0.5 the
  // fundamental is 0.5 but the first overtone only 0.075, which makes soft notes rounder.
  const std::array<Mode, 3> modes = {{{1.0, 1.0, tau}, {3.93, 0.30 * velocity, tau * 0.22},
                                      {9.2, 0.10 * velocity, tau * 0.07}}};
  Mono out = StruckModes(hz, modes, 0.0012, tau * 6.0);
  Mix(out, NoiseHit(noise, 2500.0, 0.8, 0.0003, 0.0015, 0.01), 0, 0.12 * velocity);
  for (float& s : out) s *= static_cast<float>(velocity);
  return out;
}

Mono Glockenspiel(double hz, double velocity, double ring) {
  // Free-bar overtones: 2.756, 5.404 and 8.933 times the fundamental.
  const double scale = std::sqrt(1000.0 / hz) * ring;
  const std::array<Mode, 4> modes = {{{1.0, 1.0, 1.1 * scale},
                                      {2.756, 0.35 * velocity, 0.4 * scale},
                                      {5.404, 0.15 * velocity, 0.18 * scale},
                                      {8.933, 0.06 * velocity, 0.08 * scale}}};
  // The length is five times the fundamental's decay, capped at 3 s. With `ring` 1, 4000 Hz gives
  // scale 0.5 and 2.75 s, while 1000 Hz would give 5.5 s and meets the cap.
  Mono out = StruckModes(hz, modes, 0.0006, std::min(3.0, 5.5 * scale));
  for (float& s : out) s *= static_cast<float>(velocity);
  return out;
}

Mono ElectricPiano(double hz, double velocity, double gate) {
  const Adsr env{.attack = 0.002, .decay = 1.4, .sustain = 0.25, .release = 0.12};
  Mono out(FramesFor(env.Length(gate)), 0.0f);
  Oscillator modulator;
  const double step = hz / kSampleRate;
  const double indexDecay = std::exp(-1.0 / (0.22 * kSampleRate));
  double carrier = 0.0;
  // Modulation depth starts at 2.15 × velocity, counting the floor added in the loop, and is down
  // to about 1.01 × velocity after 0.22 s. Hard notes therefore start bright and mellow as they
  // ring.
  double index = 1.8 * velocity;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = SecondsOf(i);
    // Phase modulation: the modulator offsets the carrier's phase; its depth decays to a floor.
    const double m = modulator.Sine(hz) * (index + 0.35 * velocity);
    out[i] = static_cast<float>(std::sin(kTwoPi * carrier + m) * env.At(t, gate) * velocity);
    carrier += step;
    // The phase is kept in cycles, and dropping whole ones leaves the sine unchanged while the
    // number stays small and precise over long notes.
    carrier -= std::floor(carrier);
    index *= indexDecay;
  }
  // The tine's metallic ping on the attack.
  const std::array<Mode, 1> tine = {{{7.0, 0.07 * velocity * velocity, 0.025}}};
  // Mix extends the note if its envelope is shorter than this 0.2 s ping. Above about 2571 Hz the
  // seventh multiple passes 18 kHz and StruckModes leaves the ping out.
  Mix(out, StruckModes(hz, tine, 0.0005, 0.2), 0, 1.0);
  return out;
}

Mono PluckBass(double hz, double velocity, double gate) {
  const Adsr env{.attack = 0.004, .decay = 0.6, .sustain = 0.5, .release = 0.07};
  Mono out(FramesFor(env.Length(gate)), 0.0f);
  Oscillator saw, sine;
  Svf lowPass;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = SecondsOf(i);
    // The cutoff closes from 1520 Hz at full velocity to about 698 Hz after 70 ms, on its way to
    // 220 Hz, whatever the pitch. The sine added below bypasses this filter, so the fundamental
    // survives once it has closed.
    lowPass.Tune(220.0 + 1300.0 * velocity * std::exp(-t / 0.07), 1.1);
    const double body = lowPass.Process(saw.Saw(hz)).low;
    const double fundamental = sine.Sine(hz);
    out[i] = static_cast<float>((0.55 * body + 0.6 * fundamental) * env.At(t, gate) * velocity);
  }
  return out;
}

Mono ChipNote(double hz, double velocity, double gate) {
  const Adsr env{.attack = 0.002, .decay = 0.08, .sustain = 0.55, .release = 0.03};
  Mono out(FramesFor(env.Length(gate)), 0.0f);
  Oscillator square;
  // The cutoff follows the pitch to keep the tone similar across notes: 523 Hz gives about 2093
  // Hz. From 2250 Hz upwards it stays at 9000 Hz.
  Biquad lowPass = Biquad::LowPass(std::min(4.0 * hz, 9000.0), 0.8);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = SecondsOf(i);
    out[i] = static_cast<float>(lowPass.Process(static_cast<float>(square.Square(hz, 0.35))) *
                                env.At(t, gate) * velocity);
  }
  return out;
}

Mono Kick(double velocity) {
  Mono out(FramesFor(0.45), 0.0f);
  Oscillator body;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = SecondsOf(i);
    // The drop from 155 Hz towards 50 Hz makes the thud; after 30 ms it has reached about 89 Hz.
    const double hz = 50.0 + 105.0 * std::exp(-t / 0.03);
    out[i] = static_cast<float>(body.Sine(hz) * Perc(t, 0.0015, 0.16) * velocity);
  }
  return out;
}

Mono BrushSnare(double velocity, Noise& noise) {
  Mono out = NoiseHit(noise, 3200.0, 0.6, 0.003, 0.065, 0.35);
  Oscillator body;
  // Brushes are soft: no sizzle above 8 kHz.
  Biquad soften = Biquad::LowPass(8000.0, 0.7);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = SecondsOf(i);
    // Works in place: out[i] holds the already enveloped noise until the next line replaces it.
    // The 190 Hz body decays in about half the noise's time, leaving the brush sound as the tail.
    const double v = soften.Process(out[i]) * 1.6 + body.Sine(190.0) * Perc(t, 0.001, 0.035) * 0.35;
    out[i] = static_cast<float>(v * velocity);
  }
  return out;
}

Mono Shaker(double velocity, Noise& noise) {
  Mono out(FramesFor(0.13), 0.0f);
  Biquad highPass = Biquad::HighPass(6000.0, 0.9);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = SecondsOf(i);
    // The 8 ms attack is slow beside the other percussion here, so the grains swell in rather than
    // click.
    out[i] = static_cast<float>(highPass.Process(noise.Bipolar()) * Perc(t, 0.008, 0.022) * velocity);
  }
  return out;
}

Mono WoodBlock(double hz, double velocity, Noise& noise) {
  const std::array<Mode, 2> modes = {{{1.0, 1.0, 0.03}, {2.57, 0.45, 0.011}}};
  Mono out = StruckModes(hz, modes, 0.0004, 0.16);
  Mix(out, NoiseHit(noise, hz * 2.2, 1.5, 0.0002, 0.0012, 0.008), 0, 0.5);
  // Scaling after the click is mixed in keeps the ratio of knock to tone the same at every
  // velocity, unlike in Marimba.
  for (float& s : out) s *= static_cast<float>(velocity);
  return out;
}

Mono PanTing(double hz, double velocity, Noise& noise) {
  // Inharmonic plate modes of a small pan; the upper ones die first.
  const std::array<Mode, 6> modes = {{{1.0, 1.0, 0.55},
                                      {1.59, 0.7, 0.42},
                                      {2.14, 0.5, 0.3},
                                      {2.65, 0.35, 0.22},
                                      {3.91, 0.25, 0.12},
                                      {5.2, 0.15, 0.07}}};
  Mono out = StruckModes(hz, modes, 0.0005, 2.0);
  Mix(out, NoiseHit(noise, 4000.0, 1.0, 0.0002, 0.002, 0.015), 0, 0.6);
  // The six partial amplitudes add up to 2.95, so 0.45 brings their largest possible sum to about
  // 1.33 at full velocity, before the click is counted.
  for (float& s : out) s *= static_cast<float>(velocity * 0.45);
  return out;
}

}  // namespace synth
