#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

// A quiet sine tone of `seconds` at 8 kHz: enough for play-state tests.
inline std::shared_ptr<AudioClip> ToneClip(float seconds, float hz = 440.0f) {
  constexpr int kRate = 8000;
  std::vector<float> samples(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(6.2831853f * hz * i / kRate);
  return AudioClip::FromFloats(samples, kRate);
}
