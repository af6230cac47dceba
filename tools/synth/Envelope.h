#pragma once
// Amplitude envelopes. Times in seconds; levels 0..1.

#include <algorithm>
#include <cmath>

namespace synth {

// Attack (linear), decay towards the sustain level (exponential, about 99% of the way after
// `decay`), release to silence after the gate closes (exponential, reaching exactly 0 after
// `release`, so a note never ends on a step).
struct Adsr {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.7;
  double release = 0.1;

  double At(double t, double gate) const {
    if (t < 0.0) return 0.0;
    if (t < gate) return Held(t);
    const double u = (t - gate) / std::max(release, 1e-4);
    if (u >= 1.0) return 0.0;
    return Held(gate) * (std::exp(-5.0 * u) - kTail) / (1.0 - kTail);
  }
  double Length(double gate) const { return gate + release; }

 private:
  static constexpr double kTail = 0.006737947;  // e^-5

  double Held(double t) const {
    if (t < attack) return t / attack;
    return sustain + (1.0 - sustain) * std::exp(-5.0 * (t - attack) / std::max(decay, 1e-4));
  }
};

// Struck or plucked: a linear attack of `attack` seconds, then an exponential decay with time
// constant `tau` (the level falls to 37% every `tau` seconds).
inline double Perc(double t, double attack, double tau) {
  if (t < 0.0) return 0.0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

// 0 → 1 smoothly over [a, b]; used to blend contours.
inline double SmoothStep(double a, double b, double t) {
  const double u = std::clamp((t - a) / (b - a), 0.0, 1.0);
  return u * u * (3.0 - 2.0 * u);
}

}  // namespace synth
