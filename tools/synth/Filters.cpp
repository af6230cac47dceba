/*
 * Turns frequency and Q into filter coefficients, clamping both so extreme settings stay finite.
 * The Biquad factories share AnglesFor, while Svf and OnePole can be retuned between samples
 * because Tune leaves their running state alone.
 */
#include "tools/synth/Filters.h"

#include <algorithm>
#include <numbers>

#include "tools/synth/Signal.h"

namespace synth {

namespace {

constexpr double kPi = std::numbers::pi;

// Keeps a cutoff inside the band the filter can represent.
double ClampHz(double hz) { return std::clamp(hz, 5.0, kSampleRate * 0.49); }

struct Angles {
  double cosw, alpha;
};

Angles AnglesFor(double hz, double q) {
  const double w = 2.0 * kPi * ClampHz(hz) / kSampleRate;
  return {std::cos(w), std::sin(w) / (2.0 * std::max(q, 0.05))};
}

}  // namespace

Biquad Biquad::LowPass(double hz, double q) {
  const auto [c, a] = AnglesFor(hz, q);
  return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::HighPass(double hz, double q) {
  const auto [c, a] = AnglesFor(hz, q);
  return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::BandPass(double hz, double q) {
  const auto [c, a] = AnglesFor(hz, q);
  return Biquad(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

// The divisor is 40 because g acts twice, in numerator and denominator, giving g * g at the
// centre: 6 dB makes g about 1.41 and the gain about 2.
Biquad Biquad::Peaking(double hz, double q, double gainDb) {
  const auto [c, a] = AnglesFor(hz, q);
  const double g = std::pow(10.0, gainDb / 40.0);
  return Biquad(1 + a * g, -2 * c, 1 - a * g, 1 + a / g, -2 * c, 1 - a / g);
}

void Svf::Tune(double hz, double q) {
  const double g = std::tan(kPi * ClampHz(hz) / kSampleRate);
  k_ = 1.0 / std::max(q, 0.05);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

// The three outputs satisfy x = low + k_ * band + high. Both integrator states must be updated
// after v1 and v2, which use the old values.
Svf::Out Svf::Process(double x) {
  const double v3 = x - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  return {v2, v1, x - k_ * v1 - v2};
}

// The coefficient stays between 0 and 1, so the state approaches its input without overshooting.
void OnePole::Tune(double hz) { a_ = 1.0 - std::exp(-2.0 * kPi * ClampHz(hz) / kSampleRate); }

}  // namespace synth
