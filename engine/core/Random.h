#pragma once
// The engine's one random source. Seeded explicitly so that runs with the same seed and input
// are identical; the distributions are our own, not the standard library's, so the sequence is
// the same with every compiler.

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }

  void Seed(uint64_t seed);
  uint64_t NextU64();
  // Uniform in [0, 1).
  double Value();
  // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float in [min, max].
  float Range(float min, float max);

 private:
  uint64_t state_[4] = {};
};

}  // namespace engine
