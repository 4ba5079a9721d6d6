#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Asset.h"

// A sound: 16-bit PCM samples, interleaved when stereo. Made at load from a
// synthesis recipe (assets/audio/*.json) or read from a WAV file; the sound
// device gets its own copy the first time the clip plays.
class AudioClip : public Asset {
 public:
  static std::shared_ptr<AudioClip> FromSamples(std::vector<int16_t> interleaved, int channels, int frequency);
  // Mono float samples in [-1, 1], clipped outside it.
  static std::shared_ptr<AudioClip> FromFloats(const std::vector<float>& mono, int frequency);

  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  int sampleFrames() const { return channels_ > 0 ? static_cast<int>(samples_.size()) / channels_ : 0; }
  float length() const { return frequency_ > 0 ? static_cast<float>(sampleFrames()) / frequency_ : 0.0f; }
  const std::vector<int16_t>& samples() const { return samples_; }

 private:
  std::vector<int16_t> samples_;
  int channels_ = 1;
  int frequency_ = 22050;
};
