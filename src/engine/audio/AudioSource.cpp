/*
 * Holds a source's settings and hands playback requests to the audio system, which owns the voices
 * and finds a source's own by its address. Starting a sound needs an active, enabled source;
 * stopping, pausing and querying do nothing or report silence when there is no audio system.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace {
AudioSystem& Audio() { return Engine::Current().System<AudioSystem>(); }
// Null without a current engine or audio system, so a source can be stopped during teardown.
AudioSystem* ExistingAudio() { return Engine::HasCurrent() ? Engine::Current().FindSystem<AudioSystem>() : nullptr; }
}  // namespace

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("pitch", &AudioSource::pitch)
      .Field("volume", &AudioSource::volume)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop)
      .Operation("Pause", &AudioSource::Pause)
      .Operation("UnPause", &AudioSource::UnPause);
}

void AudioSource::Play() {
  // The last argument marks the main clip: it replaces the source's earlier main voice and may
  // loop, which a one-shot does not.
  if (isActiveAndEnabled()) Audio().Play(*this, clip, 1.0f, true);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (isActiveAndEnabled()) Audio().Play(*this, oneShot, volumeScale, false);
}

void AudioSource::Stop() {
  if (AudioSystem* audio = ExistingAudio()) audio->StopVoices(*this);
}

void AudioSource::Pause() {
  // Affects only the voices the source has now; a sound started afterwards is not paused by this
  // call.
  if (AudioSystem* audio = ExistingAudio()) audio->PauseVoices(*this, true);
}

void AudioSource::UnPause() {
  if (AudioSystem* audio = ExistingAudio()) audio->PauseVoices(*this, false);
}

bool AudioSource::isPlaying() const {
  const AudioSystem* audio = ExistingAudio();
  return audio && audio->IsPlaying(*this);
}

float AudioSource::time() const {
  const AudioSystem* audio = ExistingAudio();
  // Also 0 while the main clip is still rendering.
  return audio ? audio->MainTime(*this) : 0.0f;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }
// Voices hold a raw pointer to their source, so none may outlive it.
void AudioSource::OnDestroy() { Stop(); }
