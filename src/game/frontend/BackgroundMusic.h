#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"

class AudioSource;

// The menu music. Lives on across scene loads like the click sound, and draws one of its
// tracks once per run; whoever owns the music switch plays or stops it.
class BackgroundMusic : public Component {
 public:
  static void Reflect(TypeBuilder<BackgroundMusic>& t);
  void Awake() override;

  AudioSource* audioSource() const { return audio_.Get(); }
  int32_t selectedTrack() const { return currentSelected_; }

 private:
  std::vector<std::shared_ptr<AudioClip>> backgroundMusics_;
  Ref<AudioSource> audio_;
  int32_t currentSelected_ = 0;
};
