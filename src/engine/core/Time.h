#pragma once

#include <cstdint>

// The engine clock as game code reads it. Scaled time drives game logic and the
// fixed physics steps; `timeScale` 0 freezes both. The engine's frame loop
// writes these; game code writes only `timeScale` and `fixedDeltaTime`.
struct Time {
  static inline float time = 0.0f;                 // scaled seconds since start
  static inline float deltaTime = 0.0f;            // scaled seconds of this frame (fixed step inside FixedUpdate)
  static inline float unscaledTime = 0.0f;
  static inline float unscaledDeltaTime = 0.0f;
  static inline float realtimeSinceStartup = 0.0f;
  static inline float timeScale = 1.0f;
  static inline float fixedDeltaTime = 0.02f;
  static inline float fixedTime = 0.0f;
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  static inline int64_t frameCount = 0;

  static void Reset() {
    time = deltaTime = unscaledTime = unscaledDeltaTime = realtimeSinceStartup = fixedTime = 0.0f;
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    frameCount = 0;
  }
};
