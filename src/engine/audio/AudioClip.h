#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Asset.h"

// A sound: 16-bit PCM samples, interleaved when stereo. Made at load from a
// synthesis recipe (assets/audio/*.json) or read from a WAV file; the sound
// device gets its own copy the first time the clip plays. A synthesised clip's
// samples may still be rendering on another thread: reading them waits.
class AudioClip : public Asset {
 public:
  static std::shared_ptr<AudioClip> FromSamples(std::vector<int16_t> interleaved, int channels, int frequency);
  // Mono float samples in [-1, 1], clipped outside it.
  static std::shared_ptr<AudioClip> FromFloats(const std::vector<float>& mono, int frequency);
  // Mono samples still being rendered.
  static std::shared_ptr<AudioClip> Rendering(std::future<std::vector<int16_t>> mono, int frequency);
  static std::vector<int16_t> ToPcm(const std::vector<float>& mono);

  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  int sampleFrames() const { return channels_ > 0 ? static_cast<int>(samples().size()) / channels_ : 0; }
  float length() const { return frequency_ > 0 ? static_cast<float>(sampleFrames()) / frequency_ : 0.0f; }
  const std::vector<int16_t>& samples() const;
  // Whether the samples can be read without waiting for them to render.
  bool rendered() const;

 private:
  mutable std::future<std::vector<int16_t>> rendering_;
  mutable std::once_flag rendered_;
  mutable std::vector<int16_t> samples_;
  int channels_ = 1;
  int frequency_ = 22050;
};
