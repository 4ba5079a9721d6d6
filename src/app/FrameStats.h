#pragma once

#include <string>

#include "app/FrameTimeHistogram.h"

// The timings of one frame, in milliseconds, and what it drew.
struct FrameTimings {
  double frame = 0, update = 0, physics = 0, render = 0;
  int drawCalls = 0, triangles = 0;
};

// Gathers frame timings for `--stats`: a line per second of means with the
// second's worst frame and 99th percentile, and a line for the whole run. Adding
// a frame never allocates.
class FrameStats {
 public:
  void Add(const FrameTimings& frame);
  bool secondHasFrames() const { return second_.count() > 0; }
  // The line for the frames since the last one, over `seconds` of wall time; starts a new second.
  std::string TakeSecondLine(double seconds);
  // The line for every frame of the run, over `seconds` of wall time.
  std::string RunLine(double seconds) const;

 private:
  FrameTimeHistogram second_, run_;
  double update_ = 0, physics_ = 0, render_ = 0, drawCalls_ = 0, triangles_ = 0;
};
