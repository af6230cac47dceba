// The background music: a bouncy kitchen tune in C major at 120 beats per minute, sixteen bars
// (32 s) that loop seamlessly. A whistled melody over electric-piano off-beats, a plucked bass,
// marimba arpeggios in the second half of each phrase, and utensil percussion: brushes, a
// shaker, wood blocks and a pan that rings at the top of each section.
//
// Index
//   1. Score: chords, melody, patterns
//   2. The whistle (a continuous monophonic voice with glides and vibrato)
//   3. Arrangement and mix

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

// ---------------------------------------------------------------------------------------------
// 1. Score

constexpr double kBeatSeconds = 0.5;  // 120 bpm
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 16;
constexpr size_t kBeatFrames = 22050;
constexpr size_t kLoopFrames = kBeatFrames * kBeatsPerBar * kBars;

struct Chord {
  int bass;                   // MIDI note of the root in the bass register
  std::array<int, 3> voices;  // close voicing around middle C
};

constexpr Chord kC{36, {60, 64, 67}};
constexpr Chord kAm{45, {60, 64, 69}};
constexpr Chord kF{41, {60, 65, 69}};
constexpr Chord kG{43, {59, 62, 67}};
constexpr Chord kDm{38, {62, 65, 69}};
constexpr Chord kEm{40, {59, 64, 67}};
constexpr Chord kG7{43, {59, 65, 67}};

// One chord per half bar. The second phrase climbs to the subdominant and turns on G7 back home.
constexpr std::array<Chord, kBars * 2> kHarmony = {
    kC,  kC,  kAm, kAm, kF,  kF,  kG, kG, kC,  kC,  kAm, kAm, kDm, kG,  kC,  kC,
    kF,  kF,  kG,  kG,  kEm, kEm, kAm, kAm, kF, kF, kG,  kG,  kDm, kDm, kG7, kG7};

struct Note {
  double beat;    // from the start of the loop
  double length;  // beats
  int midi;
};

struct BarNote {
  double beat;  // within the bar
  double length;
  int midi;
};

// The melody, bar by bar (E5 = 76, C6 = 84).
const std::vector<std::vector<BarNote>>& Melody() {
  static const std::vector<std::vector<BarNote>> bars = {
      {{0, .5, 76}, {.5, .5, 79}, {1, 1, 84}, {2, .5, 83}, {2.5, .5, 81}, {3, 1, 79}},
      {{0, 1.5, 81}, {1.5, .5, 79}, {2, .5, 76}, {2.5, .5, 72}, {3, 1, 76}},
      {{0, .5, 77}, {.5, .5, 81}, {1, 1, 84}, {2, .5, 81}, {2.5, .5, 77}, {3, 1, 81}},
      {{0, 1.5, 79}, {1.5, .5, 77}, {2, 1, 76}, {3, 1, 74}},
      {{0, .5, 76}, {.5, .5, 79}, {1, 1, 84}, {2, .5, 83}, {2.5, .5, 81}, {3, 1, 79}},
      {{0, .5, 81}, {.5, .5, 84}, {1, 1, 88}, {2, .5, 86}, {2.5, .5, 84}, {3, 1, 81}},
      {{0, .5, 77}, {.5, .5, 81}, {1, 1, 86}, {2, .5, 83}, {2.5, .5, 79}, {3, 1, 74}},
      {{0, 1.5, 76}, {1.5, .5, 74}, {2, 2, 72}},
      {{0, .5, 81}, {.5, .5, 81}, {1, .5, 84}, {1.5, .5, 81}, {2, 1, 79}, {3, 1, 77}},
      {{0, .5, 79}, {.5, .5, 79}, {1, .5, 83}, {1.5, .5, 79}, {2, 1, 77}, {3, 1, 74}},
      {{0, .5, 76}, {.5, .5, 79}, {1, .5, 83}, {1.5, .5, 79}, {2, 1, 76}, {3, .5, 74}, {3.5, .5, 76}},
      {{0, 1.5, 84}, {1.5, .5, 83}, {2, 2, 81}},
      {{0, .5, 77}, {.5, .5, 81}, {1, .5, 84}, {1.5, .5, 86}, {2, 1, 84}, {3, 1, 81}},
      {{0, .5, 79}, {.5, .5, 83}, {1, 1, 86}, {2, .5, 84}, {2.5, .5, 83}, {3, 1, 79}},
      {{0, 1, 77}, {1, 1, 81}, {2, 1, 86}, {3, 1, 84}},
      {{0, 1.5, 83}, {1.5, .5, 81}, {2, 1, 79}, {3, .5, 77}, {3.5, .5, 74}},
  };
  return bars;
}

std::vector<Note> MelodyNotes() {
  std::vector<Note> notes;
  const auto& bars = Melody();
  for (size_t bar = 0; bar < bars.size(); ++bar) {
    for (const BarNote& n : bars[bar]) {
      notes.push_back({static_cast<double>(bar * kBeatsPerBar) + n.beat, n.length, n.midi});
    }
  }
  return notes;
}

const Chord& ChordAt(double beat) {
  const auto half = static_cast<size_t>(std::floor(beat / 2.0)) % kHarmony.size();
  return kHarmony[half];
}

// The scale step below a root in C major: the bass walks into each bar from underneath.
int StepBelow(int midi) {
  const int pc = ((midi % 12) + 12) % 12;
  return midi - ((pc == 0 || pc == 5) ? 1 : 2);
}

// Loop position of a time in seconds, wrapped into the loop.
size_t LoopFrame(double seconds) {
  const auto frames = static_cast<long long>(kLoopFrames);
  const long long f = std::llround(seconds * kSampleRate);
  return static_cast<size_t>(((f % frames) + frames) % frames);
}

// ---------------------------------------------------------------------------------------------
// 2. The whistle

// Renders the melody as one continuous voice: legato notes glide into each other, vibrato grows
// on held notes, and a little breath noise rides along. Returned linear (it may run past the
// loop end by its last release; the caller folds that into the start).
Mono Whistle(const std::vector<Note>& notes, Noise& noise) {
  const Adsr env{.attack = 0.03, .decay = 0.25, .sustain = 0.72, .release = 0.09};
  Mono out(kLoopFrames + FramesFor(0.5), 0.0f);
  Oscillator tone, second, third, vibrato;
  Svf breath;
  double hz = MidiToHz(notes.front().midi);
  const double glide = 1.0 - std::exp(-1.0 / (0.02 * kSampleRate));
  size_t current = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = SecondsOf(i);
    while (current + 1 < notes.size() && notes[current + 1].beat * kBeatSeconds <= t) {
      const Note& prev = notes[current];
      ++current;
      // Notes that follow without a gap slide; after a rest the voice starts on pitch.
      const bool legato = (notes[current].beat - prev.beat - prev.length) < 0.05;
      if (!legato) hz = MidiToHz(notes[current].midi);
    }
    const Note& n = notes[current];
    hz += (MidiToHz(n.midi) - hz) * glide;
    const double start = n.beat * kBeatSeconds;
    const double gate = n.length * kBeatSeconds * 0.9;
    const double velocity = std::fmod(n.beat, 1.0) == 0.0 ? 1.0 : 0.85;
    double amp = env.At(t - start, gate) * velocity;
    if (current > 0) {
      const Note& p = notes[current - 1];
      amp += env.At(t - p.beat * kBeatSeconds, p.length * kBeatSeconds * 0.9) * 0.85;
    }
    const double depth = 0.006 * SmoothStep(0.12, 0.4, t - start);
    const double f = hz * (1.0 + depth * vibrato.Sine(5.6));
    breath.Tune(f, 5.0);
    const double v = tone.Sine(f) + 0.07 * second.Sine(2.0 * f) + 0.025 * third.Sine(3.0 * f) +
                     0.25 * breath.BandPass(noise.Bipolar());
    out[i] = static_cast<float>(v * amp);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// 3. Arrangement and mix

struct Bus {
  Mono left = Mono(kLoopFrames, 0.0f);
  Mono right = Mono(kLoopFrames, 0.0f);
  Mono send = Mono(kLoopFrames, 0.0f);  // to the room, mono

  void Add(const Mono& voice, double seconds, double gain, double pan, double reverb) {
    const size_t at = LoopFrame(seconds);
    MixWrappedPanned(left, right, voice, at, gain, pan);
    if (reverb > 0.0) MixWrapped(send, voice, at, gain * reverb);
  }
};

}  // namespace

Signal KitchenTheme() {
  Noise noise("Bgm");
  Bus bus;
  // Humanising: players hear a band, not a sequencer. A few milliseconds and a few percent.
  auto when = [&](double beat) { return beat * kBeatSeconds + 0.003 * noise.Gauss(); };
  auto vary = [&](double velocity) { return velocity * (1.0 + 0.06 * noise.Gauss()); };

  // Melody.
  const std::vector<Note> melody = MelodyNotes();
  Mono whistle = Whistle(melody, noise);
  bus.Add(whistle, 0.0, 0.42, 0.05, 0.3);
  // The glockenspiel doubles the second phrase an octave up.
  for (const Note& n : melody) {
    if (n.beat < 8 * kBeatsPerBar) continue;
    bus.Add(Glockenspiel(MidiToHz(n.midi + 12), vary(0.5), 0.35), when(n.beat), 0.09, 0.3, 0.5);
  }

  for (int bar = 0; bar < kBars; ++bar) {
    const double b0 = bar * kBeatsPerBar;
    const Chord& first = ChordAt(b0);
    const Chord& second = ChordAt(b0 + 2);
    const Chord& next = ChordAt(b0 + kBeatsPerBar);

    // Bass: root, a syncopated repeat, the fifth (or the second chord's root), and a walk up
    // into the next bar.
    auto fifth = [](int root) { return root + 7 <= 47 ? root + 7 : root - 5; };
    const bool changes = first.bass != second.bass;
    const std::array<Note, 5> bass = {{{0.0, 0.8, first.bass},
                                       {1.5, 0.4, first.bass},
                                       {2.0, 0.8, changes ? second.bass : fifth(first.bass)},
                                       {3.0, 0.4, second.bass},
                                       {3.5, 0.4, StepBelow(next.bass)}}};
    for (const Note& n : bass) {
      const double v = n.beat == 0.0 ? 0.95 : 0.75;
      bus.Add(PluckBass(MidiToHz(n.midi), vary(v), n.length * kBeatSeconds), when(b0 + n.beat), 0.5, 0.0, 0.0);
    }

    // Electric piano on the off-beats.
    for (double off : {0.5, 1.5, 2.5, 3.5}) {
      const Chord& c = ChordAt(b0 + off);
      const std::array<double, 3> pans = {-0.35, 0.0, 0.35};
      for (size_t k = 0; k < 3; ++k) {
        bus.Add(ElectricPiano(MidiToHz(c.voices[k]), vary(off == 3.5 ? 0.5 : 0.42), 0.17), when(b0 + off), 0.15,
                pans[k], 0.35);
      }
    }

    // Marimba arpeggios in the second half of each phrase.
    if (bar % 8 >= 4) {
      constexpr std::array<int, 8> kShape = {0, 1, 2, 3, 2, 1, 0, 1};
      for (size_t e = 0; e < kShape.size(); ++e) {
        const double beat = b0 + 0.5 * static_cast<double>(e);
        const Chord& c = ChordAt(beat);
        const int midi = kShape[e] == 3 ? c.voices[0] + 12 : c.voices[static_cast<size_t>(kShape[e])];
        bus.Add(Marimba(MidiToHz(midi), vary(e % 2 == 0 ? 0.55 : 0.4), noise), when(beat), 0.16, 0.45, 0.3);
      }
    }

    // Drums: kick on one and three (a push on the "and" of three at phrase ends), brushes on two
    // and four, a shaker on every eighth, wood blocks answering the melody.
    bus.Add(Kick(vary(0.9)), when(b0), 0.55, 0.0, 0.0);
    bus.Add(Kick(vary(0.75)), when(b0 + 2), 0.55, 0.0, 0.0);
    if (bar % 4 == 3) bus.Add(Kick(vary(0.5)), when(b0 + 2.5), 0.55, 0.0, 0.0);
    bus.Add(BrushSnare(vary(0.8), noise), when(b0 + 1), 0.2, -0.1, 0.15);
    bus.Add(BrushSnare(vary(0.85), noise), when(b0 + 3), 0.2, -0.1, 0.15);
    for (int e = 0; e < 8; ++e) {
      bus.Add(Shaker(vary(e % 2 == 1 ? 0.9 : 0.55), noise), when(b0 + 0.5 * e), 0.09, 0.4, 0.1);
    }
    if (bar % 2 == 1) bus.Add(Shaker(vary(0.5), noise), when(b0 + 3.75), 0.09, 0.4, 0.1);
    if (bar % 2 == 1 && bar != kBars - 1) {
      bus.Add(WoodBlock(1250.0, vary(0.8), noise), when(b0 + 3.5), 0.13, -0.4, 0.2);
    }
    if (bar >= 8 && bar % 2 == 0) {
      bus.Add(WoodBlock(900.0, vary(0.6), noise), when(b0 + 1.75), 0.12, -0.4, 0.2);
      bus.Add(WoodBlock(1250.0, vary(0.5), noise), when(b0 + 2.25), 0.12, -0.4, 0.2);
    }
    if (bar == kBars - 1) {
      // The turnaround fill leading back to the top.
      for (int s = 0; s < 4; ++s) {
        bus.Add(WoodBlock(s % 2 == 0 ? 1250.0 : 900.0, vary(0.55 + 0.1 * s), noise), when(b0 + 3 + 0.25 * s), 0.13,
                -0.4, 0.2);
      }
    }
    if (bar % 8 == 0) bus.Add(PanTing(660.0, vary(0.7), noise), when(b0), 0.22, 0.25, 0.4);
  }

  // The room, run as if the loop had always been playing so its tail crosses the seam.
  Reverb room({.roomSize = 0.62, .damping = 0.45});
  Mono wetL(kLoopFrames), wetR(kLoopFrames);
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < kLoopFrames; ++i) {
      float l = 0.0f, r = 0.0f;
      room.Process(bus.send[i], bus.send[i], l, r);
      wetL[i] = l;
      wetR[i] = r;
    }
  }
  Mono left(kLoopFrames), right(kLoopFrames);
  for (size_t i = 0; i < kLoopFrames; ++i) {
    left[i] = bus.left[i] + 0.5f * wetL[i];
    right[i] = bus.right[i] + 0.5f * wetR[i];
  }
  // Music sits a little under the effects.
  return FinishLoopStereo(std::move(left), std::move(right), -3.0);
}

}  // namespace synth
