/*
 * Simulates voices with a clock alone: Start sets a cursor and length, and a clip ends only when
 * Advance moves the cursor to that length.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

void NullAudioBackend::Start(int voice, const AudioClip& clip, const VoiceMix& mix) {
  Voice& v = voices_[voice];
  v.playing = clip.length() > 0.0f;
  v.paused = false;
  v.cursor = 0.0f;
  v.length = clip.length();
  v.mix = mix;
}

void NullAudioBackend::Advance(float wallSeconds) {
  for (Voice& v : voices_) {
    if (!v.playing || v.paused) continue;
    v.cursor += wallSeconds * std::max(v.mix.pitch, 0.0f);
    if (v.cursor < v.length) continue;
    if (v.mix.loop) {
      // A 2 s loop at 1.9 s that moves 0.3 s lands on 0.2 s. The length is above 0 here, as Start
      // never plays an empty clip.
      v.cursor = std::fmod(v.cursor, v.length);
    } else {
      v.cursor = v.length;
      v.playing = false;
    }
  }
}
