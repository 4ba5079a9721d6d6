#pragma once

#include <cstdint>
#include <string>

#include "app/FrameTimeHistogram.h"

// The timings of one frame, in milliseconds, and what it drew.
struct FrameTimings {
  double frame = 0, update = 0, physics = 0, render = 0;
  int drawCalls = 0, triangles = 0;
  bool sceneLoad = false;  // a scene was loaded in this frame, or this is a new scene's first frame
};

// Gathers frame timings for `--stats`: a line per second of means with the
// second's worst frame and 99th percentile, and a line for the whole run. Frames
// that load a scene or start one (shaders, uploads, the level's spawn) are counted
// apart, so the figures are those of play. Adding a frame never allocates.
class FrameStats {
 public:
  void Add(const FrameTimings& frame);
  bool secondHasFrames() const { return second_.count() > 0 || secondLoads_.count > 0; }
  // The line for the frames since the last one, over `seconds` of wall time; starts a new second.
  std::string TakeSecondLine(double seconds);
  // The line for every frame of the run, over `seconds` of wall time.
  std::string RunLine(double seconds) const;

 private:
  struct LoadFrames {
    int64_t count = 0;
    double worst = 0;
    void Add(double ms);
    std::string Suffix() const;
  };
  FrameTimeHistogram second_, run_;
  LoadFrames secondLoads_, runLoads_;
  double update_ = 0, physics_ = 0, render_ = 0, drawCalls_ = 0, triangles_ = 0;
};
