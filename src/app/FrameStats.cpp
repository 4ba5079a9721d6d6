/*
 * Splits frames into scene-load frames, which get only a count and a worst time, and play frames,
 * which feed two histograms and the sums behind the means. Taking the second's line clears that
 * second's figures, while the run's keep growing for the run line. Both lines end with a suffix
 * about load frames, left empty when there were none.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace {

template <class... Args>
std::string Format(const char* format, Args... args) {
  // A line longer than 255 characters is cut off there and still ends in a null.
  char line[256];
  std::snprintf(line, sizeof line, format, args...);
  return line;
}

}  // namespace

void FrameStats::LoadFrames::Add(double ms) {
  ++count;
  worst = std::max(worst, ms);
}

std::string FrameStats::LoadFrames::Suffix() const {
  if (count == 0) return "";
  return Format("; %lld scene-load frames apart, worst %.2f ms", static_cast<long long>(count), worst);
}

void FrameStats::Add(const FrameTimings& frame) {
  if (frame.sceneLoad) {
    secondLoads_.Add(frame.frame);
    runLoads_.Add(frame.frame);
    return;
  }
  // The whole record is copied, as the suffix later needs its breakdown; of equally slow frames
  // the earliest stays.
  if (frame.frame > secondWorst_.frame) secondWorst_ = frame;
  second_.Add(frame.frame);
  run_.Add(frame.frame);
  update_ += frame.update;
  physics_ += frame.physics;
  render_ += frame.render;
  present_ += frame.present;
  drawCalls_ += frame.drawCalls;
  triangles_ += frame.triangles;
}

std::string FrameStats::SlowFrameSuffix() const {
  const FrameTimings& w = secondWorst_;
  if (w.frame <= kSlowFrameMs) return "";
  return Format(
      "; slowest %lld frames after a scene load: update %.2f, physics %.2f, render submission %.2f, "
      "present %.2f, %d draw calls",
      static_cast<long long>(w.sinceLoad), w.update, w.physics, w.render, w.present, w.drawCalls);
}

std::string FrameStats::TakeSecondLine(double seconds) {
  // At least 1, so a second made up of load frames alone prints zero means instead of dividing by
  // zero.
  const double n = static_cast<double>(std::max<int64_t>(second_.count(), 1));
  const double fps = static_cast<double>(second_.count()) / std::max(seconds, 1e-6);
  std::string line = Format(
      "frame %.2f ms (worst %.2f, p99 %.2f; update %.2f, physics %.2f, render submission %.2f, present %.2f), "
      "%.0f fps, %.0f draw calls, %.0f triangles",
      second_.mean(), second_.worst(), second_.Percentile(0.99), update_ / n, physics_ / n, render_ / n,
      present_ / n, fps, drawCalls_ / n, triangles_ / n);
  line += SlowFrameSuffix();
  line += secondLoads_.Suffix();
  // Cleared only now, because the line and both suffixes above read these figures.
  second_.Clear();
  secondLoads_ = {};
  secondWorst_ = {};
  update_ = physics_ = render_ = present_ = drawCalls_ = triangles_ = 0;
  return line;
}

std::string FrameStats::RunLine(double seconds) const {
  return Format("run: %lld frames in %.1f s, frame %.2f ms mean, %.2f ms p99, %.2f ms worst",
                static_cast<long long>(run_.count()), seconds, run_.mean(), run_.Percentile(0.99), run_.worst()) +
         runLoads_.Suffix();
}
