/*
 * Passes the game-wide volume, mute and pause settings to the audio system, which holds them, and
 * registers the component there while it is enabled. The system stores a plain pointer, so
 * OnDisable has to undo OnEnable.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace {
AudioSystem& Audio() { return Engine::Current().System<AudioSystem>(); }
}  // namespace

float AudioListener::volume() { return Audio().volume(); }
void AudioListener::SetVolume(float volume) { Audio().SetVolume(volume); }
bool AudioListener::mute() { return Audio().muted(); }
void AudioListener::SetMute(bool mute) { Audio().SetMuted(mute); }
bool AudioListener::pause() { return Audio().paused(); }
void AudioListener::SetPause(bool pause) { Audio().SetPaused(pause); }

void AudioListener::OnEnable() { Audio().AddListener(*this); }
void AudioListener::OnDisable() { Audio().RemoveListener(*this); }
