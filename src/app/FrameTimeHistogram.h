#pragma once

#include <array>
#include <cstdint>

// Frame times in fixed logarithmic bins, 1% wide from 10 µs to 100 s, so that
// percentiles of any number of frames come without storing them or allocating.
// The mean and the worst frame are exact; a percentile is the slowest frame of
// the bin it falls in, so at most 1% above the exact figure.
class FrameTimeHistogram {
 public:
  void Add(double milliseconds);
  void Clear();

  int64_t count() const { return count_; }
  double mean() const { return count_ ? sum_ / static_cast<double>(count_) : 0.0; }
  double worst() const { return worst_; }
  // The time that `fraction` (0..1) of the frames took at most; 0 with no frames.
  double Percentile(double fraction) const;

 private:
  static constexpr double kLowest = 0.01;                     // ms
  static constexpr double kLogGrowth = 0.009950330853168083;  // ln 1.01: each bin 1% wider than the last
  static constexpr int kBins = 1621;                          // up to 100 s

  std::array<uint32_t, kBins> counts_{};
  std::array<double, kBins> slowest_{};
  int64_t count_ = 0;
  double sum_ = 0.0;
  double worst_ = 0.0;
};
