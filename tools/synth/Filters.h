#pragma once
// The synthesiser's filters. Frequencies in Hz at kSampleRate; Q is the resonance (0.707 = none).

#include <cmath>

namespace synth {

// Second-order section, coefficients after the audio-EQ cookbook, transposed direct form II.
// Fixed coefficients: for a cutoff that moves, use Svf.
class Biquad {
 public:
  static Biquad LowPass(double hz, double q = 0.7071);
  static Biquad HighPass(double hz, double q = 0.7071);
  // Peak gain 1 at `hz`.
  static Biquad BandPass(double hz, double q);
  // Boost or cut of `gainDb` around `hz`.
  static Biquad Peaking(double hz, double q, double gainDb);

  float Process(float x) {
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
  }

 private:
  Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
      : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

  double b0_, b1_, b2_, a1_, a2_;
  double z1_ = 0.0, z2_ = 0.0;
};

// State-variable filter in the trapezoidal (zero-delay) form: stays stable and click-free while
// its cutoff and resonance change every sample, which sweeps, wahs and formant glides rely on.
class Svf {
 public:
  struct Out {
    double low, band, high;
  };

  Svf(double hz = 1000.0, double q = 0.7071) { Tune(hz, q); }
  void Tune(double hz, double q);
  Out Process(double x);
  // Band output scaled to peak gain 1 at the cutoff.
  double BandPass(double x) { return Process(x).band * k_; }

 private:
  double k_ = 1.4142, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
  double ic1_ = 0.0, ic2_ = 0.0;
};

// One-pole low-pass; `High()` gives the matching high-pass of the last input.
class OnePole {
 public:
  explicit OnePole(double hz = 1000.0) { Tune(hz); }
  void Tune(double hz);
  double Process(double x) {
    state_ += a_ * (x - state_);
    last_ = x;
    return state_;
  }
  double High() const { return last_ - state_; }
  double Value() const { return state_; }
  void Set(double value) { state_ = value; }

 private:
  double a_ = 0.0, state_ = 0.0, last_ = 0.0;
};

}  // namespace synth
