#pragma once

#include <cmath>

#include "engine/animation/AnimationClip.h"

// Clip time from a playing time that only grows: wrapped for loops, folded for
// ping-pong, held at the end otherwise.
float WrapClipTime(float playingTime, float length, WrapMode mode);

// True once a Once clip has played to its end (ClampForever holds, never ends).
inline bool ClipFinished(float playingTime, float length, WrapMode mode) {
  return mode == WrapMode::Once && playingTime >= length;
}

// Passes through the clip that playing times up to this one can complete.
constexpr int kMaxPassesPerStep = 256;

// Calls `fire(event)` for each of the clip's events whose time is passed as the
// playing time goes from `from` (excluded, included when `fromStart`) to `to`:
// once per pass through the clip, in time order, however large the step.
template <class Fire>
void ForEachEventPassed(const AnimationClip& clip, WrapMode mode, float from, float to, bool fromStart, Fire&& fire) {
  if (clip.events.empty() || to < from) return;
  const float length = clip.length;
  const bool repeats = mode == WrapMode::Loop || mode == WrapMode::PingPong;
  const int firstPass = repeats ? static_cast<int>(std::floor(from / length)) : 0;
  const int lastPass = repeats ? static_cast<int>(std::floor(to / length)) : 0;
  for (int pass = std::max(firstPass, lastPass - kMaxPassesPerStep); pass <= lastPass; ++pass) {
    const bool backwards = mode == WrapMode::PingPong && pass % 2 == 1;
    const float passStart = static_cast<float>(pass) * length;
    for (size_t i = 0; i < clip.events.size(); ++i) {
      const ClipEvent& event = clip.events[backwards ? clip.events.size() - 1 - i : i];
      const float at = passStart + (backwards ? length - event.time : event.time);
      const bool after = fromStart ? at >= from : at > from;
      if (after && at <= to) {
        if (!fire(event)) return;
      }
    }
  }
}
