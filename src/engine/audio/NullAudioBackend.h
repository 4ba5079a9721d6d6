#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"

// Plays nothing, but keeps every voice's play state and cursor as a device
// would: cursors move by wall time times pitch and stop at the clip's end
// unless looping. Used headless and when no sound device opens.
class NullAudioBackend : public AudioBackend {
 public:
  explicit NullAudioBackend(int voices) : voices_(static_cast<size_t>(voices)) {}
  const char* name() const override { return "silent"; }
  int voiceCount() const override { return static_cast<int>(voices_.size()); }
  void Start(int voice, const AudioClip& clip, const VoiceMix& mix) override;
  void Stop(int voice) override { voices_[voice].playing = false; }
  void SetPaused(int voice, bool paused) override { voices_[voice].paused = paused; }
  void Apply(int voice, const VoiceMix& mix) override { voices_[voice].mix = mix; }
  bool IsPlaying(int voice) const override { return voices_[voice].playing; }
  float Cursor(int voice) const override { return voices_[voice].cursor; }
  void Advance(float wallSeconds) override;

 private:
  struct Voice {
    bool playing = false;
    bool paused = false;
    float cursor = 0.0f;
    float length = 0.0f;
    VoiceMix mix;
  };
  std::vector<Voice> voices_;
};
