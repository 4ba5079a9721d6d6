#pragma once

#include <glm/glm.hpp>

class AudioClip;

// How one voice sounds this frame, worked out by the audio system: the final
// gain (every volume and the distance folded in), the pitch, and the direction
// of the sound relative to the listener (zero: not positioned, plays centred).
struct VoiceMix {
  float gain = 1.0f;
  float pitch = 1.0f;
  glm::vec3 direction{0.0f};
  bool loop = false;
};

// A sound output with a fixed set of voices, addressed 0..voiceCount-1.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  virtual int voiceCount() const = 0;
  // Starts `clip` on `voice` from its beginning, replacing what it played.
  virtual void Start(int voice, const AudioClip& clip, const VoiceMix& mix) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  virtual void Apply(int voice, const VoiceMix& mix) = 0;
  // Started and not yet stopped or run to its end (paused voices count).
  virtual bool IsPlaying(int voice) const = 0;
  // Seconds into the clip.
  virtual float Cursor(int voice) const = 0;
  // Moves playback on by `wallSeconds` where the backend keeps its own time.
  virtual void Advance(float wallSeconds) {}
};
