#pragma once
// A phase-accumulating oscillator. Each call advances one sample at the given frequency (Hz), so
// the frequency may change every sample without breaking the waveform. Saw and square are
// band-limited with PolyBLEP corrections, which keeps high notes free of aliasing whistles.

#include <cmath>
#include <numbers>

#include "tools/synth/Signal.h"

namespace synth {

class Oscillator {
 public:
  explicit Oscillator(double phase = 0.0) : phase_(phase - std::floor(phase)) {}

  double Sine(double hz) {
    const double p = Advance(hz);
    return std::sin(2.0 * std::numbers::pi * p);
  }

  double Saw(double hz) {
    const double p = Advance(hz);
    return 2.0 * p - 1.0 - Blep(p, dt_);
  }

  // `width` is the high part of the cycle, 0.05..0.95.
  double Square(double hz, double width = 0.5) {
    const double p = Advance(hz);
    double v = p < width ? 1.0 : -1.0;
    v += Blep(p, dt_);
    double q = p - width;
    if (q < 0.0) q += 1.0;
    v -= Blep(q, dt_);
    return v;
  }

  // Triangle: harmonics fall as 1/n², so the naive shape is clean enough at our pitches.
  double Triangle(double hz) {
    const double p = Advance(hz);
    return 1.0 - 4.0 * std::fabs(p - 0.5);
  }

  // Phase in [0, 1) after the last advance.
  double Phase() const { return phase_; }

 private:
  double Advance(double hz) {
    const double p = phase_;
    dt_ = std::fabs(hz) / kSampleRate;
    phase_ += hz / kSampleRate;
    phase_ -= std::floor(phase_);
    return p;
  }

  static double Blep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
      const double x = t / dt;
      return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
      const double x = (t - 1.0) / dt;
      return x * x + x + x + 1.0;
    }
    return 0.0;
  }

  double phase_ = 0.0;
  double dt_ = 0.0;
};

}  // namespace synth
