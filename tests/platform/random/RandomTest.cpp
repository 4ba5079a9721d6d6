/*
 * Tests a seeded random number generator: equal seeds must give equal sequences, a fixed seed must
 * give fixed numbers, and integer and float draws must stay within their bounds. Integer and float
 * draws come from one sequence, so runs that are compared make the same calls in the same order.
 * The distribution checks start from constant seeds and therefore give the same result on every
 * run.
 */
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <vector>

#include "platform/random/Random.h"

namespace platform {
namespace {

TEST(Random, SameSeedSameSequenceAndReseedRestartsIt) {
  Random first{1234};
  Random second{1234};
  std::vector<int32_t> drawn;
  for (int i = 0; i < 100; ++i) {
    drawn.push_back(first.Range(-50, 50));
    EXPECT_EQ(drawn.back(), second.Range(-50, 50));
    EXPECT_EQ(first.Value(), second.Value());
  }
  first.Seed(1234);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(first.Range(-50, 50), drawn[static_cast<size_t>(i)]);
    // The first pass drew a float after each integer, so the replay must too, or its integers
    // would come from other places in the sequence.
    first.Value();
  }
}

// The sequence is part of the game's behaviour (recorded runs, `--seed N`); these values must not
// change with the standard library or the device.
TEST(Random, SequenceIsFixedForASeed) {
  Random random{42};
  // Initialisers in braces are evaluated from left to right, so the draws happen in the order
  // written here.
  const std::array<int32_t, 6> ints{random.Range(0, 100),      random.Range(0, 100),
                                    random.Range(-1000, 1000), random.Range(INT32_MIN, INT32_MAX),
                                    random.Range(5, 6),        random.Range(0, 7)};
  const std::array<float, 3> floats{random.Value(), random.Range(-1.0f, 1.0f), random.Range(10.0f, 20.0f)};
  EXPECT_EQ(ints, (std::array<int32_t, 6>{6, 24, 450, 754816909, 5, 6}));
  EXPECT_EQ(floats, (std::array<float, 3>{0.574570358f, -0.254224598f, 12.7387409f}));
}

TEST(Random, IntegerRangeStaysInBoundsAndCoversThem) {
  Random random{7};
  std::array<int, 10> counts{};
  for (int i = 0; i < 20000; ++i) {
    const int32_t value = random.Range(0, 10);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 10);
    ++counts[static_cast<size_t>(value)];
  }
  // Ten equally likely values in 20000 draws average 2000 each, with a standard deviation of about
  // 42, so 200 leaves ample room.
  for (const int count : counts) EXPECT_NEAR(count, 2000, 200);

  for (int i = 0; i < 1000; ++i) {
    const int32_t wide = random.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
  }
}

TEST(Random, EmptyIntegerRangeGivesTheMinimum) {
  Random random{7};
  EXPECT_EQ(random.Range(5, 5), 5);
  // A reversed range counts as empty and gives the first argument, not the smaller one.
  EXPECT_EQ(random.Range(5, -3), 5);
  EXPECT_EQ(random.Range(5, 6), 5);
}

TEST(Random, FloatRangesIncludeTheirEnds) {
  Random random{99};
  struct Case {
    float low, high;
  };
  // The cases include reversed ends, a single value, and a span whose width, twice FLT_MAX,
  // overflows a float.
  for (const Case c :
       {Case{0.0f, 1.0f}, Case{-3.5f, 2.25f}, Case{1.0f, -1.0f}, Case{-FLT_MAX, FLT_MAX}, Case{4.0f, 4.0f}}) {
    const float lowest = std::min(c.low, c.high);
    const float highest = std::max(c.low, c.high);
    for (int i = 0; i < 2000; ++i) {
      const float value = random.Range(c.low, c.high);
      ASSERT_GE(value, lowest) << c.low << ".." << c.high;
      ASSERT_LE(value, highest) << c.low << ".." << c.high;
    }
  }
  float smallest = 1.0f;
  float largest = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    smallest = std::min(smallest, value);
    largest = std::max(largest, value);
  }
  EXPECT_LT(smallest, 0.001f);
  EXPECT_GT(largest, 0.999f);
}

TEST(Random, DefaultInstanceReseedsForReproducibleRuns) {
  DefaultRandom().Seed(2024);
  const int32_t first = DefaultRandom().Range(0, 1'000'000);
  const float second = DefaultRandom().Value();
  DefaultRandom().Seed(2024);
  EXPECT_EQ(DefaultRandom().Range(0, 1'000'000), first);
  EXPECT_EQ(DefaultRandom().Value(), second);
}

}  // namespace
}  // namespace platform
