/*
 * Shares a fixed set of backend voices among the audio sources. Play claims a voice and either
 * starts it at once or marks it as rendering until its clip's samples are ready. PostLateUpdate
 * then starts the voices whose clips are ready, refreshes the mixes, advances the backend and
 * frees voices that have ended. A voice is taken while its owner is set, and one index addresses
 * it both here and in the backend. The backend does not have a rendering voice's clip yet, so
 * pauses and mixes are only recorded for it.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

std::atomic<bool> nullBackendOnly{false};

// OpenAL Soft's own silent driver was asked for (test runs set it): the engine's
// silent backend does the same job with deterministic timing.
bool SilenceRequested() {
  const char* drivers = std::getenv("ALSOFT_DRIVERS");
  return nullBackendOnly || (drivers && std::string_view(drivers) == "null");
}

// Never returns null: the silent backend stands in when there is no device, so backend_ is used
// without null checks.
std::unique_ptr<AudioBackend> OpenOutput(int voices) {
  if (!SilenceRequested()) {
    if (auto device = OpenAlBackend::Open(voices)) {
      Log::Info("Audio: playing through " + device->deviceName());
      return device;
    }
    Log::Info("Audio: no sound device; playing silently");
  }
  return std::make_unique<NullAudioBackend>(voices);
}

}  // namespace

// Affects only audio systems constructed afterwards, since the output is chosen once, in the
// constructor.
void AudioSystem::UseNullBackend(bool useNull) { nullBackendOnly = useNull; }

AudioSystem::AudioSystem() : backend_(OpenOutput(kVoiceCount)) {}

AudioSystem::~AudioSystem() {
  for (int i = 0; i < kVoiceCount; ++i) {
    if (voices_[i].owner) Release(i);
  }
}

bool AudioSystem::silent() const { return dynamic_cast<const NullAudioBackend*>(backend_.get()) != nullptr; }

void AudioSystem::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }
void AudioSystem::SetMuted(bool muted) { muted_ = muted; }

void AudioSystem::SetPaused(bool paused) {
  paused_ = paused;
  RefreshPauses();
}

void AudioSystem::RefreshPauses() {
  for (int i = 0; i < kVoiceCount; ++i) {
    // Either pause holds a voice, so lifting the global one leaves individually paused voices
    // paused.
    if (voices_[i].owner && !voices_[i].rendering) backend_->SetPaused(i, paused_ || voices_[i].paused);
  }
}

// Playing, or waiting for its clip to render.
bool AudioSystem::Live(int voice) const {
  const Voice& v = voices_[voice];
  return v.owner && (v.rendering || backend_->IsPlaying(voice));
}

// Voices whose clips have finished rendering reach the device, paused if they were.
void AudioSystem::StartRendered() {
  for (int i = 0; i < kVoiceCount; ++i) {
    Voice& v = voices_[i];
    if (!v.owner || !v.rendering || !v.clip->rendered()) continue;
    v.rendering = false;
    // Play could not check the length without waiting for the samples, so an empty clip is dropped
    // here.
    if (v.clip->sampleFrames() == 0) {
      Release(i);
      continue;
    }
    backend_->Start(i, *v.clip, v.mix);
    // A pause made during rendering was only recorded, so it has to reach the backend now.
    if (paused_ || v.paused) backend_->SetPaused(i, true);
  }
}

// This frame's settings govern the time that passes until the next frame.
void AudioSystem::PostLateUpdate() {
  StartRendered();
  for (int i = 0; i < kVoiceCount; ++i) {
    Voice& v = voices_[i];
    if (!v.owner) continue;
    // Refreshed for rendering voices too, because MainMix reports it and StartRendered starts with
    // it.
    v.mix = MixFor(v);
    if (!v.rendering) backend_->Apply(i, v.mix);
  }
  // Unscaled time keeps sounds at their own speed when game time is slowed.
  if (!paused_) backend_->Advance(Time::unscaledDeltaTime());
  // Runs after the advance, so a clip that ended in this step frees its voice at once.
  for (int i = 0; i < kVoiceCount; ++i) {
    if (voices_[i].owner && !Live(i)) Release(i);
  }
}

void AudioSystem::Play(AudioSource& owner, const std::shared_ptr<AudioClip>& clip, float volumeScale, bool main) {
  // Comes before the clip check, so playing a null or empty clip still stops the current main one.
  if (main) StopMainVoice(owner);
  // A synthesised clip still rendering does not hold up the frame: its voice waits for it.
  if (!clip || (clip->rendered() && clip->sampleFrames() == 0)) return;
  const int i = FreeVoice();
  Voice& v = voices_[i];
  v.owner = &owner;
  v.clip = clip;
  v.main = main;
  v.paused = false;
  v.volumeScale = std::max(volumeScale, 0.0f);
  v.startOrder = nextStartOrder_++;
  // MixFor reads the owner, main flag and volume scale, so those must be set first.
  v.mix = MixFor(v);
  v.rendering = !clip->rendered();
  if (v.rendering) return;
  backend_->Start(i, *clip, v.mix);
  // The voice's own pause was just cleared, so only the global one can hold it.
  if (paused_) backend_->SetPaused(i, true);
}

// A free voice, or else the one that has played longest (one-shots before main clips).
int AudioSystem::FreeVoice() {
  int oldest = -1;
  for (int i = 0; i < kVoiceCount; ++i) {
    const Voice& v = voices_[i];
    // A voice that has ended keeps its owner until the next PostLateUpdate; releasing it here
    // makes it usable within the same frame.
    if (!Live(i)) {
      if (v.owner) Release(i);
      return i;
    }
    if (oldest < 0) {
      oldest = i;
      continue;
    }
    const Voice& o = voices_[oldest];
    // Between a main clip and a one-shot, the one-shot gives way whatever its age: a one-shot with
    // order 9 goes before a main clip with order 3. Between two of a kind, the lower start order
    // goes.
    if (v.main != o.main ? !v.main : v.startOrder < o.startOrder) oldest = i;
  }
  Release(oldest);
  return oldest;
}

// Play releases the earlier main voice before claiming another, so a source has at most one and
// the first match is enough.
int AudioSystem::MainVoiceOf(const AudioSource& owner) const {
  for (int i = 0; i < kVoiceCount; ++i) {
    if (voices_[i].owner == &owner && voices_[i].main) return i;
  }
  return -1;
}

void AudioSystem::Release(int voice) {
  Voice& v = voices_[voice];
  // Also reached for rendering voices that were never started, so a backend's Stop must accept an
  // idle voice.
  backend_->Stop(voice);
  v.owner = nullptr;
  v.clip.reset();
  v.rendering = false;
}

void AudioSystem::StopVoices(const AudioSource& owner) {
  for (int i = 0; i < kVoiceCount; ++i) {
    if (voices_[i].owner == &owner) Release(i);
  }
}

void AudioSystem::StopMainVoice(const AudioSource& owner) {
  if (int i = MainVoiceOf(owner); i >= 0) Release(i);
}

void AudioSystem::PauseVoices(const AudioSource& owner, bool paused) {
  for (int i = 0; i < kVoiceCount; ++i) {
    if (voices_[i].owner != &owner) continue;
    voices_[i].paused = paused;
    if (!voices_[i].rendering) backend_->SetPaused(i, paused_ || paused);
  }
}

bool AudioSystem::IsPlaying(const AudioSource& owner) const {
  for (int i = 0; i < kVoiceCount; ++i) {
    const Voice& v = voices_[i];
    // Looks only at the voice's own pause: under the global pause a source still counts as
    // playing.
    if (v.owner == &owner && !v.paused && Live(i)) return true;
  }
  return false;
}

float AudioSystem::MainTime(const AudioSource& owner) const {
  const int i = MainVoiceOf(owner);
  return i >= 0 && !voices_[i].rendering ? backend_->Cursor(i) : 0.0f;
}

std::optional<VoiceMix> AudioSystem::MainMix(const AudioSource& owner) const {
  const int i = MainVoiceOf(owner);
  if (i < 0 || !Live(i)) return std::nullopt;
  return voices_[i].mix;
}

int AudioSystem::playingVoiceCount() const {
  int count = 0;
  // Paused voices and those waiting for their clip are counted too.
  for (int i = 0; i < kVoiceCount; ++i) count += Live(i) ? 1 : 0;
  return count;
}

void AudioSystem::AddListener(AudioListener& listener) { listeners_.push_back(&listener); }
void AudioSystem::RemoveListener(AudioListener& listener) { std::erase(listeners_, &listener); }

ListenerPose AudioSystem::Listener() const {
  if (listeners_.empty()) return {};
  // The last listener added wins; once it is removed, the one before it takes over again.
  const Transform& t = listeners_.back()->transform();
  return {t.Position(), t.Rotation()};
}

VoiceMix AudioSystem::MixFor(const Voice& v) const {
  const AudioSource& s = *v.owner;
  const ListenerPose listener = Listener();
  const glm::vec3 position = s.transform().Position();
  VoiceMix mix;
  const bool silenced = muted_ || s.mute;
  // Muting only zeroes the gain, so the voice runs on and is heard further along when unmuted.
  // Otherwise the factors multiply: game volume 0.5, source volume 0.8, scale 1 and spatial gain
  // 0.5 give 0.2.
  mix.gain = silenced ? 0.0f
                      : volume_ * std::max(s.volume, 0.0f) * v.volumeScale *
                            SpatialGain(listener, position, s.spatialBlend, s.minDistance, s.maxDistance);
  mix.pitch = std::max(s.pitch, 0.0f);
  mix.direction = SpatialDirection(listener, position, s.spatialBlend);
  // One-shots ignore the source's loop setting, so they run out and give their voice back.
  mix.loop = v.main && s.loop;
  return mix;
}
