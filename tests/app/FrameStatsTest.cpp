/*
 * Checks frame-time statistics at two levels: the histogram that yields mean, worst and
 * percentiles, and the per-second and whole-run text lines of FrameStats. Frames go in through
 * Add; TakeSecondLine reports the current second and starts a new one, while RunLine keeps
 * covering the whole run. Scene-load frames are expected to stay out of the play figures. The
 * expected texts are exact, so a change of format must be made here too.
 */
#include "app/FrameStats.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/FrameTimeHistogram.h"
#include "support/AllocationCounter.h"

namespace {

// One row of the percentile table; the name becomes the suffix of the test's name, so it must be
// unique and a valid identifier.
struct HistogramCase {
  const char* name;
  std::vector<std::pair<int, double>> frames;  // how many frames of how many ms
  double mean, p99, worst;
};

class FrameTimePercentiles : public ::testing::TestWithParam<HistogramCase> {};

TEST_P(FrameTimePercentiles, MeanAndWorstAreExactAndPercentilesWithinABin) {
  FrameTimeHistogram histogram;
  for (const auto& [count, ms] : GetParam().frames) {
    for (int i = 0; i < count; ++i) histogram.Add(ms);
  }
  EXPECT_NEAR(histogram.mean(), GetParam().mean, 1e-9);
  EXPECT_DOUBLE_EQ(histogram.worst(), GetParam().worst);
  // The percentile may lie up to one percent above the true value but not below it, apart from
  // rounding, as the next check adds. The 1e-12 keeps a tolerance when the expected value is 0, as
  // with no frames.
  EXPECT_NEAR(histogram.Percentile(0.99), GetParam().p99, GetParam().p99 * 0.01 + 1e-12);
  EXPECT_GE(histogram.Percentile(0.99), GetParam().p99 * (1 - 1e-9));
}

// The 99th percentile is the frame at rank 0.99 times the count, in order of time. Of 100 frames
// that is number 99: still 10 ms with one spike, 500 ms with two. Of 200 frames it is number 198,
// the last 10 ms one; a rank of 199 would wrongly give 500. The means follow by sum, such as (99 *
// 10 + 500) / 100 = 14.9.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameTimePercentiles,
    ::testing::Values(HistogramCase{"NoFrames", {}, 0, 0, 0},
                      HistogramCase{"OneSpikeInAHundredStaysOutOfTheP99", {{99, 10.0}, {1, 500.0}}, 14.9, 10.0, 500.0},
                      HistogramCase{"TwoSpikesInAHundredMakeTheP99", {{98, 10.0}, {2, 500.0}}, 19.8, 500.0, 500.0},
                      HistogramCase{
                          "TheRankOfTwoHundredFramesIsNotRoundedUp", {{198, 10.0}, {2, 500.0}}, 14.9, 10.0, 500.0},
                      HistogramCase{"EvenFramesGiveTheirOwnTime", {{60, 16.6}}, 16.6, 16.6, 16.6},
                      HistogramCase{"BeyondTheLastBinIsTheWorstFrame", {{1, 250000.0}}, 250000.0, 250000.0, 250000.0},
                      HistogramCase{"BelowTheFirstBin", {{10, 0.001}}, 0.001, 0.001, 0.001}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameStats, PrintsTheSecondsWorstAndP99AndTheWholeRun) {
  FrameStats stats;
  for (int i = 0; i < 99; ++i) stats.Add({.frame = 10.0, .update = 4.0});
  // One slow frame among 100 gives a mean of (990 + 40) / 100 = 10.30, and its 6 ms of render
  // becomes 0.06. Its 3 draw calls average 0.03 and print as 0. Since it has sinceLoad set, its
  // own figures appear again, undivided, at the end of the line.
  stats.Add({.frame = 40.0, .update = 4.0, .render = 6.0, .present = 25.0, .drawCalls = 3, .sinceLoad = 7});
  EXPECT_EQ(stats.TakeSecondLine(1.0),
            "frame 10.30 ms (worst 40.00, p99 10.00; update 4.00, physics 0.00, render submission 0.06, present 0.25), "
            "100 fps, 0 draw calls, 0 triangles; slowest 7 frames after a scene load: update 4.00, physics 0.00, "
            "render submission 6.00, present 25.00, 3 draw calls");
  // Taking the line empties the second, so the 40 ms frame cannot show up in the next one.
  EXPECT_FALSE(stats.secondHasFrames());
  stats.Add({.frame = 700.0});
  EXPECT_NE(stats.TakeSecondLine(1.0).find("worst 700.00, p99 700.00"), std::string::npos);
  // The run still holds all 101 frames: 1730 / 101 = 17.13. The rank 99.99 goes up to frame 100,
  // the 40 ms one.
  EXPECT_EQ(stats.RunLine(2.0), "run: 101 frames in 2.0 s, frame 17.13 ms mean, 40.00 ms p99, 700.00 ms worst");
}

// The 900 and 300 ms loads change neither the mean, the frame rate nor the worst play frame; they
// are only counted, with their own worst, at the end of the line.
TEST(FrameStats, SceneLoadFramesAreCountedApartFromPlay) {
  FrameStats stats;
  stats.Add({.frame = 900.0, .sceneLoad = true});
  for (int i = 0; i < 10; ++i) stats.Add({.frame = 12.0});
  stats.Add({.frame = 300.0, .sceneLoad = true});
  EXPECT_EQ(stats.TakeSecondLine(1.0),
            "frame 12.00 ms (worst 12.00, p99 12.00; update 0.00, physics 0.00, render submission 0.00, present 0.00), "
            "10 fps, 0 draw calls, 0 triangles; 2 scene-load frames apart, worst 900.00 ms");
  // A second with nothing but a load frame still counts as having frames. The run line then
  // reports three loads, but still ten play frames.
  stats.Add({.frame = 50.0, .sceneLoad = true});
  EXPECT_TRUE(stats.secondHasFrames());
  EXPECT_EQ(stats.RunLine(2.0),
            "run: 10 frames in 2.0 s, frame 12.00 ms mean, 12.00 ms p99, 12.00 ms worst; 3 scene-load frames apart, "
            "worst 900.00 ms");
}

TEST(FrameStats, AddingAFrameDoesNotAllocate) {
  if (!AllocationCounter::available()) GTEST_SKIP() << "sanitizer builds keep their own allocator";
  FrameStats stats;
  // Created after stats, so what its construction allocates is not held against Add.
  AllocationCounter counter;
  // The times cycle through 1 to 50 ms, so that many different bins are hit.
  for (int i = 0; i < 10000; ++i) stats.Add({.frame = 1.0 + i % 50, .drawCalls = 3});
  EXPECT_EQ(counter.count(), 0);
}

}  // namespace
