#pragma once
// Instruments and hits shared by the music and the effects. Each renders one note from its first
// sample (which is 0) to the end of its tail; `velocity` is 0..1, frequencies in Hz, gates and
// lengths in seconds. Levels are relative: a velocity-1 note peaks near 1.

#include <span>

#include "tools/synth/Noise.h"
#include "tools/synth/Signal.h"

namespace synth {

// One resonance of a struck object: frequency as a ratio of the base, amplitude, decay time
// constant in seconds.
struct Mode {
  double ratio;
  double amp;
  double tau;
};

// Sum of decaying sines, each starting at phase 0. Modes above 18 kHz are left out.
Mono StruckModes(double hz, std::span<const Mode> modes, double attack, double seconds);

// Noise through a band-pass with a percussive envelope: the transient of most hits.
Mono NoiseHit(Noise& noise, double centreHz, double q, double attack, double tau, double seconds);

Mono Marimba(double hz, double velocity, Noise& noise);
// `ring` scales how long the bar rings (1 = a real glockenspiel, several seconds).
Mono Glockenspiel(double hz, double velocity, double ring = 1.0);
// Two-operator FM electric piano: a bell-like attack that mellows as the index decays.
Mono ElectricPiano(double hz, double velocity, double gate);
// Round plucked bass: saw and sine through a low-pass that closes after the pluck.
Mono PluckBass(double hz, double velocity, double gate);
// Soft square through a low-pass: the little electronic jingles of the slot machine.
Mono ChipNote(double hz, double velocity, double gate);

Mono Kick(double velocity);
Mono BrushSnare(double velocity, Noise& noise);
Mono Shaker(double velocity, Noise& noise);
Mono WoodBlock(double hz, double velocity, Noise& noise);
// A small pan struck with a spoon: the kitchen's own bell.
Mono PanTing(double hz, double velocity, Noise& noise);

}  // namespace synth
