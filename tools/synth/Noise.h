#pragma once
// Seeded noise for the synthesiser. Every clip draws from its own stream, seeded from its name,
// so that a clip sounds the same on every build and changing one clip never changes another.

#include <cmath>
#include <cstdint>
#include <string_view>

namespace synth {

class Noise {
 public:
  explicit Noise(uint64_t seed) {
    uint64_t z = seed;
    for (uint64_t& s : state_) s = SplitMix(z);
  }
  // A stream named by a label (the clip name, a voice name), optionally varied by `salt`.
  explicit Noise(std::string_view label, uint64_t salt = 0) : Noise(Hash(label) ^ (salt * 0x9e3779b97f4a7c15ull)) {}

  // xoshiro256**.
  uint64_t Next() {
    const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
  }

  // Uniform in [0, 1).
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  // Uniform in [-1, 1): white noise.
  float Bipolar() { return static_cast<float>(Uniform() * 2.0 - 1.0); }
  // Uniform in [lo, hi).
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  // Uniform integer in [lo, hi], both inclusive.
  int Int(int lo, int hi) { return lo + static_cast<int>(Uniform() * (hi - lo + 1)); }
  // Waiting times of a Poisson process with the given mean.
  double Exponential(double mean) { return -mean * std::log(1.0 - Uniform()); }
  // Roughly normal with deviation 1 (Irwin-Hall of four draws; bounded, which suits jitter).
  double Gauss() { return (Uniform() + Uniform() + Uniform() + Uniform() - 2.0) * 1.7320508; }

  // FNV-1a over the label's bytes (UTF-8 for the Chinese clip names).
  static uint64_t Hash(std::string_view label) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : label) {
      h ^= c;
      h *= 0x100000001b3ull;
    }
    return h;
  }

 private:
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  static uint64_t SplitMix(uint64_t& z) {
    z += 0x9e3779b97f4a7c15ull;
    uint64_t r = z;
    r = (r ^ (r >> 30)) * 0xbf58476d1ce4e5b9ull;
    r = (r ^ (r >> 27)) * 0x94d049bb133111ebull;
    return r ^ (r >> 31);
  }

  uint64_t state_[4] = {};
};

}  // namespace synth
