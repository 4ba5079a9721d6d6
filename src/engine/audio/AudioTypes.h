#pragma once

// Registers the audio components (AudioSource, AudioListener) and the loader of
// AudioClip assets (.json recipes and .wav files).
void RegisterAudioTypes();
