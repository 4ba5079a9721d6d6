#pragma once

#include <cstdint>

// The clock values one engine keeps; the engine's frame loop writes them.
struct TimeState {
  float time = 0.0f;       // scaled seconds since start
  float deltaTime = 0.0f;  // scaled seconds of this frame (fixed step inside FixedUpdate)
  float unscaledTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float realtimeSinceStartup = 0.0f;
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float fixedTime = 0.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int64_t frameCount = 0;
};

// The current engine's clock as game code reads it. Scaled time drives game
// logic and the fixed physics steps; `timeScale` 0 freezes both (the game's own
// pause). Game code sets only the scale and the step lengths.
class Time {
 public:
  static float time();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float realtimeSinceStartup();
  static float timeScale();
  static float fixedDeltaTime();
  static float fixedTime();
  static float maximumDeltaTime();
  static int64_t frameCount();

  static void SetTimeScale(float scale);
  static void SetFixedDeltaTime(float seconds);
  static void SetMaximumDeltaTime(float seconds);
};
