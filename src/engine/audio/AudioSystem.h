#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSpatial.h"
#include "engine/core/EngineSystem.h"

class AudioClip;
class AudioListener;
class AudioSource;

// Plays the scene's sounds: a fixed set of voices shared by every AudioSource
// (its main clip and its one-shots), mixed each frame after LateUpdate from the
// sources' settings, the active listener and the global volume. Opens the sound
// device when created; with none, when told to, or when OpenAL Soft is set to its
// null driver (ALSOFT_DRIVERS=null), it runs the silent backend, which keeps the
// same play state and timing.
class AudioSystem : public EngineSystem {
 public:
  static constexpr int kVoiceCount = 32;

  // Process-wide: never open a sound device (headless runs, tests). Takes effect
  // for audio systems created afterwards.
  static void UseNullBackend(bool useNull = true);

  AudioSystem();
  ~AudioSystem() override;
  int Order() const override { return 100; }  // after systems that move cameras
  void PostLateUpdate() override;

  AudioBackend& backend() { return *backend_; }
  bool silent() const;

  // The global listener settings (the game's sound option).
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool muted() const { return muted_; }
  void SetMuted(bool muted);
  bool paused() const { return paused_; }
  void SetPaused(bool paused);

  // Used by AudioSource and AudioListener.
  void Play(AudioSource& owner, const std::shared_ptr<AudioClip>& clip, float volumeScale, bool main);
  void StopVoices(const AudioSource& owner);
  void StopMainVoice(const AudioSource& owner);
  void PauseVoices(const AudioSource& owner, bool paused);
  bool IsPlaying(const AudioSource& owner) const;
  float MainTime(const AudioSource& owner) const;
  // What the main clip of `owner` was last mixed with; empty when it is not playing.
  std::optional<VoiceMix> MainMix(const AudioSource& owner) const;
  int playingVoiceCount() const;
  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);

 private:
  struct Voice {
    AudioSource* owner = nullptr;  // null: free
    std::shared_ptr<AudioClip> clip;
    bool main = false;
    bool paused = false;
    float volumeScale = 1.0f;
    uint64_t startOrder = 0;
    VoiceMix mix;
    bool rendering = false;  // the clip was still rendering at Play: the device starts it once done
  };
  int FreeVoice();
  bool Live(int voice) const;
  void StartRendered();
  int MainVoiceOf(const AudioSource& owner) const;
  void Release(int voice);
  VoiceMix MixFor(const Voice& voice) const;
  ListenerPose Listener() const;
  void RefreshPauses();

  std::unique_ptr<AudioBackend> backend_;
  std::array<Voice, kVoiceCount> voices_;
  std::vector<AudioListener*> listeners_;
  uint64_t nextStartOrder_ = 1;
  float volume_ = 1.0f;
  bool muted_ = false;
  bool paused_ = false;
};
