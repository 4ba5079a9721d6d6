#include "platform/random/Random.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {

constexpr int kValueBits = 24;  // a float's significand: every step is exactly representable
constexpr float kValueSteps = static_cast<float>((1u << kValueBits) - 1);

}  // namespace

Random::Random(uint64_t seed) : engine(seed) {}

void Random::Seed(uint64_t seed) { engine.seed(seed); }

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<uint64_t>(int64_t{maxExclusive} - int64_t{minInclusive});
  // Draws in the last, incomplete block of `span` values would favour the low results.
  constexpr uint64_t top = std::numeric_limits<uint64_t>::max();
  const uint64_t incomplete = (top % span + 1) % span;
  uint64_t draw = engine();
  while (draw > top - incomplete) draw = engine();
  return static_cast<int32_t>(int64_t{minInclusive} + static_cast<int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  const double t = Value();
  // Separate statements keep compilers from fusing the multiply-add, which would change the last bit
  // on some devices; double keeps the span of extreme ranges finite.
  const double span = double{maxInclusive} - double{minInclusive};
  const double offset = span * t;
  const auto value = static_cast<float>(double{minInclusive} + offset);
  return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::Value() { return static_cast<float>(engine() >> (64 - kValueBits)) / kValueSteps; }

Random& DefaultRandom() {
  static Random instance{[] {
    std::random_device device;
    return (uint64_t{device()} << 32) ^ device();
  }()};
  return instance;
}

}  // namespace platform
