#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

// The sound device through OpenAL Soft. Voices are OpenAL sources placed
// relative to the listener, with distance handled by the audio system; clips
// become OpenAL buffers on first play.
class OpenAlBackend : public AudioBackend {
 public:
  // Null when no device opens (no sound card, no server).
  static std::unique_ptr<OpenAlBackend> Open(int voices);
  ~OpenAlBackend() override;

  const char* name() const override { return "OpenAL Soft"; }
  const std::string& deviceName() const;
  int voiceCount() const override;
  void Start(int voice, const AudioClip& clip, const VoiceMix& mix) override;
  void Stop(int voice) override;
  void SetPaused(int voice, bool paused) override;
  void Apply(int voice, const VoiceMix& mix) override;
  bool IsPlaying(int voice) const override;
  float Cursor(int voice) const override;

 private:
  struct Device;
  explicit OpenAlBackend(std::unique_ptr<Device> device);
  std::unique_ptr<Device> device_;
};
