// Rewards: coins, fireworks, the slot machine and its box.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/synth/Clips.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/Filters.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Oscillator.h"
#include "tools/synth/Reverb.h"
#include "tools/synth/Voices.h"

namespace synth {

namespace {

// A coin landing: a small struck disc. Its overtones are inharmonic, which is what reads as metal.
Mono Coin(Noise& noise, double hz, double velocity, double tau) {
  const std::array<Mode, 5> modes = {{{1.0, 0.8, tau},
                                      {1.69, 0.9, tau * 0.8},
                                      {2.35, 0.6, tau * 0.6},
                                      {3.12, 0.4, tau * 0.45},
                                      {4.05, 0.25, tau * 0.3}}};
  Mono out = StruckModes(hz, modes, 0.0002, tau * 6.0);
  Mix(out, NoiseHit(noise, 6500.0, 1.0, 0.0001, 0.0012, 0.01), 0, 0.6);
  for (float& s : out) s *= static_cast<float>(velocity);
  return out;
}

// A falling spark: a tiny bright crack, sometimes with a twinkle of pitch.
Mono Spark(Noise& noise) {
  Mono out = NoiseHit(noise, noise.Range(3000.0, 8000.0), 2.0, 0.0002, noise.Range(0.0015, 0.005), 0.03);
  if (noise.Uniform() < 0.3) {
    Oscillator twinkle;
    const double hz = noise.Range(3000.0, 6000.0);
    Mono tone(FramesFor(0.12), 0.0f);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<float>(twinkle.Sine(hz) * Perc(SecondsOf(i), 0.001, 0.03));
    Mix(out, tone, 0, 0.15);
  }
  return out;
}

// The burst of a shell: a low boom with a closing low-pass.
Mono Boom(Noise& noise, double size) {
  Mono out(FramesFor(1.2), 0.0f);
  Svf lowPass;
  Oscillator thump;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = SecondsOf(i);
    lowPass.Tune(3500.0 * size * std::exp(-t / 0.07) + 160.0, 0.8);
    const double n = lowPass.Process(noise.Bipolar()).low * Perc(t, 0.002, 0.2 * size);
    const double low = thump.Sine(58.0 * (1.0 + std::exp(-t / 0.02))) * Perc(t, 0.002, 0.22 * size) * 0.7;
    out[i] = static_cast<float>(std::tanh((n * 2.2 + low) * 1.5) / 1.5);
  }
  return out;
}

}  // namespace

Signal CoinPile() {
  Noise noise("一堆钱币时");
  Mono out(FramesFor(1.5), 0.0f);
  // Fifteen coins fly in, each landing with a couple of bounces on the pile: most arrive in the
  // middle of the shower.
  for (int k = 0; k < 36; ++k) {
    const double t = 0.02 + 1.05 * (noise.Uniform() + noise.Uniform()) / 2.0;
    const double velocity = noise.Range(0.35, 1.0);
    Mix(out, Coin(noise, noise.Range(1900.0, 3300.0), velocity, noise.Range(0.05, 0.16)), FramesFor(t), 1.0);
  }
  // The pile itself shifting: a faint metallic rattle under the clinks.
  Biquad rattle = Biquad::BandPass(2600.0, 1.5);
  for (size_t i = 0; i < FramesFor(1.25); ++i) {
    const double t = SecondsOf(i);
    const double env = SmoothStep(0.0, 0.3, t) * (1.0 - SmoothStep(0.9, 1.25, t));
    out[i] += static_cast<float>(rattle.Process(noise.Bipolar() * static_cast<float>(noise.Uniform() < 0.05)) * env * 0.8);
  }
  out = WithRoom(out, {.roomSize = 0.4, .damping = 0.45}, 0.18, 0.4);
  return FinishOneShot(std::move(out), {.peakDb = -1.5});
}

Signal Fireworks() {
  Noise noise("烟花特效播");
  constexpr double kLaunch = 0.5;  // s from the whistle to the burst
  Mono out(FramesFor(2.6), 0.0f);

  // The rocket going up: a rising whistle over the rush of its trail.
  Oscillator whistle, wobble;
  Svf trail;
  for (size_t i = 0; i < FramesFor(kLaunch + 0.02); ++i) {
    const double t = SecondsOf(i);
    const double u = t / kLaunch;
    const double hz = 900.0 * std::pow(2.4, u) * (1.0 + 0.015 * wobble.Sine(9.0));
    const double env = SmoothStep(0.0, 0.08, t) * (1.0 - SmoothStep(kLaunch - 0.06, kLaunch + 0.01, t));
    trail.Tune(hz * 2.5, 0.8);
    out[i] += static_cast<float>((whistle.Sine(hz) * 0.3 + trail.BandPass(noise.Bipolar()) * 0.12 * u) * env);
  }

  struct Burst {
    double at, size;
    int sparks;
  };
  const Burst bursts[] = {{kLaunch, 1.0, 130}, {kLaunch + 0.55, 0.6, 60}};
  for (const Burst& b : bursts) {
    Mix(out, Boom(noise, b.size), FramesFor(b.at), b.size);
    for (int s = 0; s < b.sparks; ++s) {
      const double dt = 0.06 + noise.Exponential(0.4);
      if (b.at + dt > 2.3) continue;
      Mix(out, Spark(noise), FramesFor(b.at + dt), noise.Range(0.15, 0.5) * b.size * std::exp(-dt / 0.9));
    }
  }
  out = WithRoom(out, {.roomSize = 0.8, .damping = 0.3}, 0.35, 0.6);
  return FinishOneShot(std::move(out), {.peakDb = -1.0});
}

Signal SlotSpin() {
  Noise noise("拉霸转动时音效");
  // 96 ratchet ticks of 0.05 s, the pace of the chasing lights: 4.8 s that loop exactly.
  constexpr int kTicks = 96;
  constexpr size_t kTickFrames = 2205;
  constexpr size_t kFrames = kTicks * kTickFrames;
  Mono out(kFrames, 0.0f);

  for (int j = 0; j < kTicks; ++j) {
    Mono tick = NoiseHit(noise, j % 2 == 0 ? 2600.0 : 3100.0, 4.0, 0.0002, 0.004, 0.03);
    const std::array<Mode, 2> pawl = {{{1.0, 1.0, 0.01}, {2.3, 0.5, 0.006}}};
    Mix(tick, StruckModes(1800.0, pawl, 0.0002, 0.05), 0, 0.5);
    MixWrapped(out, tick, static_cast<size_t>(j) * kTickFrames, j % 4 == 0 ? 0.8 : 0.6);
  }

  // Whirr of the reels, pulsing with the ratchet; a low motor hum (120 Hz: 576 whole cycles).
  Mono whirr(kFrames);
  for (float& s : whirr) s = noise.Bipolar();
  Biquad whirrBand = Biquad::BandPass(420.0, 0.8);
  ProcessCircular(whirr, [&](float x) { return whirrBand.Process(x); });
  Oscillator motor;
  for (size_t i = 0; i < kFrames; ++i) {
    const double sinceTick = SecondsOf(i % kTickFrames);
    const double pulse = 0.45 + 0.55 * std::exp(-sinceTick / 0.015);
    out[i] += static_cast<float>(whirr[i] * 0.35 * pulse + motor.Triangle(120.0) * 0.04);
  }

  // The machine's jingle: C, F, G, C arpeggios, one note per tenth of a second.
  const std::array<std::array<int, 4>, 4> chords = {{{72, 76, 79, 84}, {72, 77, 81, 84}, {71, 74, 79, 83}, {72, 76, 79, 84}}};
  constexpr std::array<int, 12> kPattern = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1};
  for (size_t c = 0; c < chords.size(); ++c) {
    for (size_t n = 0; n < kPattern.size(); ++n) {
      const size_t at = (c * kPattern.size() + n) * 2 * kTickFrames;
      const double hz = MidiToHz(chords[c][static_cast<size_t>(kPattern[n])]);
      MixWrapped(out, ChipNote(hz, n % 6 == 0 ? 0.6 : 0.45, 0.055), at, 0.5);
    }
  }
  return FinishLoop(std::move(out), -3.0);
}

Signal ChestReveal(int variant) {
  const int v = std::clamp(variant, 1, 2);
  Noise noise(v == 1 ? "拉霸宝箱选项出现1" : "拉霸宝箱选项出现2");
  Mono out(FramesFor(0.3), 0.0f);
  if (v == 1) {
    // "Ta-da": a quick rising C major arpeggio, the top note held.
    const std::array<double, 4> notes = {84, 88, 91, 96};
    for (size_t i = 0; i < notes.size(); ++i) {
      Mix(out, Glockenspiel(MidiToHz(notes[i]), 0.6 + 0.13 * static_cast<double>(i)), FramesFor(0.045 * static_cast<double>(i)), 1.0);
      Mix(out, ElectricPiano(MidiToHz(notes[i] - 12), 0.5, 0.05), FramesFor(0.045 * static_cast<double>(i)), 0.35);
    }
  } else {
    // "Bling": a glissando up into a bright G major bell chord.
    Mono gliss(FramesFor(0.12), 0.0f);
    Oscillator osc;
    for (size_t i = 0; i < gliss.size(); ++i) {
      const double t = SecondsOf(i);
      gliss[i] = static_cast<float>(osc.Sine(700.0 * std::pow(3.0, t / 0.12)) * SmoothStep(0.0, 0.1, t) *
                                    (1.0 - SmoothStep(0.1, 0.12, t)) * 0.3);
    }
    Mix(out, gliss, 0, 1.0);
    for (double midi : {91.0, 95.0, 98.0, 103.0}) {
      Mix(out, Glockenspiel(MidiToHz(midi), midi > 100 ? 0.45 : 0.8), FramesFor(0.11), 0.8);
    }
    Mix(out, ElectricPiano(MidiToHz(79), 0.6, 0.1), FramesFor(0.11), 0.4);
  }
  // A few glints trailing off.
  for (int s = 0; s < 7; ++s) {
    const double t = noise.Range(0.15, 0.55);
    Oscillator glint;
    const double hz = noise.Range(4000.0, 7000.0);
    Mono tone(FramesFor(0.1), 0.0f);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<float>(glint.Sine(hz) * Perc(SecondsOf(i), 0.002, 0.02));
    Mix(out, tone, FramesFor(t), noise.Range(0.04, 0.1));
  }
  // Bells ring for seconds; the reveal has to make room for the next one 0.3 s later.
  CutAfter(out, 0.9, 0.4);
  out = WithRoom(out, {.roomSize = 0.55, .damping = 0.4}, 0.28, 0.5);
  return FinishOneShot(std::move(out), {.peakDb = -2.0});
}

}  // namespace synth
