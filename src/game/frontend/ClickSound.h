#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "game/core/Singleton.h"

class AudioSource;

// The button click heard all over the game. It lives on across scene loads (the copy
// every later scene brings is removed) and obeys the player's sound switch.
class ClickSound : public Singleton<ClickSound> {
 public:
  static void Reflect(TypeBuilder<ClickSound>& t);
  void Awake() override;

  // Plays the chosen click once over whatever else sounds, when sound is on.
  void PlayClickSound();

  AudioSource* audioSource() const { return audio_.Get(); }
  int32_t selectedClip() const { return currentSelected_; }

 private:
  std::vector<std::shared_ptr<AudioClip>> clickSound_;
  Ref<AudioSource> audio_;
  int32_t currentSelected_ = 0;
};
