#pragma once

#include <cstdint>
#include <random>

namespace platform {

// Seedable random numbers that come out the same on every standard library and device:
// the engine's output sequence is fixed by the C++ standard, and the mapping onto ranges is our own
// (the std distributions differ between implementations).
class Random {
 public:
  explicit Random(uint64_t seed);

  void Seed(uint64_t seed);
  // Uniform over [minInclusive, maxExclusive); minInclusive when the range is empty.
  int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  // Uniform over [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Uniform over [0, 1], both ends included.
  float Value();

 private:
  std::mt19937_64 engine;
};

// The process-wide instance the game draws from; seeded from the device at start-up and
// re-seeded by `--seed N` for reproducible runs. Game thread only.
Random& DefaultRandom();

}  // namespace platform
