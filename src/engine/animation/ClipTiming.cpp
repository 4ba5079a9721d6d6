/*
 * Turns playing time into a position within the clip, treating negative times as zero.
 */
#include "engine/animation/ClipTiming.h"

#include <algorithm>

float WrapClipTime(float playingTime, float length, WrapMode mode) {
  switch (mode) {
    case WrapMode::Loop: return std::fmod(std::max(playingTime, 0.0f), length);
    case WrapMode::PingPong: {
      // At length 2, time 3 folds to 4 - 3 = 1.
      const float t = std::fmod(std::max(playingTime, 0.0f), 2.0f * length);
      return t <= length ? t : 2.0f * length - t;
    }
    default: return std::clamp(playingTime, 0.0f, length);
  }
}
