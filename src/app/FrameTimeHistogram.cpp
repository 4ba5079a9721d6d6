/*
 * Counts each time in a logarithmic bin and keeps that bin's slowest time, so a percentile is
 * found by walking the bins up to the wanted rank.
 */
#include "app/FrameTimeHistogram.h"

#include <algorithm>
#include <cmath>

void FrameTimeHistogram::Add(double milliseconds) {
  const double ms = std::max(milliseconds, 0.0);
  // Testing against kLowest keeps zero out of the logarithm. For 1 ms, ln(100) / ln(1.01) is
  // 462.8, so it goes to bin 463.
  const int bin = ms <= kLowest ? 0 : static_cast<int>(std::ceil(std::log(ms / kLowest) / kLogGrowth));
  const int at = std::clamp(bin, 0, kBins - 1);
  ++counts_[at];
  slowest_[at] = std::max(slowest_[at], ms);
  ++count_;
  sum_ += ms;
  worst_ = std::max(worst_, ms);
}

void FrameTimeHistogram::Clear() { *this = FrameTimeHistogram(); }

double FrameTimeHistogram::Percentile(double fraction) const {
  if (count_ == 0) return 0.0;
  // The slack keeps 0.99 * 200 (198.00000000000003 in doubles) at rank 198.
  const double exactRank = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(count_);
  const auto rank = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(exactRank - 1e-9)));
  int64_t seen = 0;
  for (int bin = 0; bin < kBins; ++bin) {
    seen += counts_[bin];
    if (seen >= rank) return slowest_[bin];
  }
  return worst_;
}
