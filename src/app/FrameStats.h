#pragma once

#include <cstdint>
#include <string>

#include "app/FrameTimeHistogram.h"

// The timings of one frame, in milliseconds, and what it drew.
struct FrameTimings {
  double frame = 0, update = 0, physics = 0, render = 0;
  double present = 0;  // waiting for the GPU to finish the frame before (offscreen) or for the swap
  int drawCalls = 0, triangles = 0;
  bool sceneLoad = false;  // a scene was loaded in this frame, or this is a new scene's first frame
  int64_t sinceLoad = 0;   // frames since the last scene-load frame
};

// Gathers frame timings for `--stats`: a line per second of means with the
// second's worst frame and 99th percentile, and a line for the whole run. A
// second whose worst frame misses kSlowFrameMs says where that frame's time went
// and how soon after a scene load it came, so a spike can be told apart from a
// slow second. Frames
// that load a scene or start one (shaders, uploads, the level's spawn) are counted
// apart, so the figures are those of play. Adding a frame never allocates.
class FrameStats {
 public:
  // Two 60 Hz refreshes: a frame slower than this shows as a stutter.
  static constexpr double kSlowFrameMs = 33.0;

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
  std::string SlowFrameSuffix() const;

  FrameTimeHistogram second_, run_;
  LoadFrames secondLoads_, runLoads_;
  FrameTimings secondWorst_;
  double update_ = 0, physics_ = 0, render_ = 0, present_ = 0, drawCalls_ = 0, triangles_ = 0;
};
