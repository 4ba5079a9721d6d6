/*
 * Builds clips from finished PCM, from floats or from a future still being filled, and hides the
 * difference from readers. For a pending clip, the first call to samples() blocks until the result
 * is ready and moves it into samples_.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <chrono>
#include <cmath>

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<int16_t> interleaved, int channels, int frequency) {
  auto clip = std::make_shared<AudioClip>();
  clip->samples_ = std::move(interleaved);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFloats(const std::vector<float>& mono, int frequency) {
  return FromSamples(ToPcm(mono), 1, frequency);
}

std::shared_ptr<AudioClip> AudioClip::Rendering(std::future<std::vector<int16_t>> mono, int frequency) {
  auto clip = std::make_shared<AudioClip>();
  clip->rendering_ = std::move(mono);
  clip->channels_ = 1;
  clip->frequency_ = frequency;
  return clip;
}

std::vector<int16_t> AudioClip::ToPcm(const std::vector<float>& mono) {
  std::vector<int16_t> pcm(mono.size());
  // Clamping first keeps the product within -32767..32767, so the cast cannot overflow; 0.5
  // becomes 16384.
  std::transform(mono.begin(), mono.end(), pcm.begin(),
                 [](float s) { return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
  return pcm;
}

const std::vector<int16_t>& AudioClip::samples() const {
  // A future gives up its result only once; concurrent callers wait here until the first has
  // stored it.
  std::call_once(rendered_, [this] {
    if (rendering_.valid()) samples_ = rendering_.get();
  });
  return samples_;
}

bool AudioClip::rendered() const {
  // get() leaves the future invalid, so an invalid one means there is nothing left to wait for.
  return !rendering_.valid() || rendering_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}
