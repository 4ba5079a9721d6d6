/*
 * Drives audio sources through whole engine steps on the null backend and checks play state,
 * cursor, voice count and mixed gain. The fixture gives a test its own engine; the test makes
 * sources on fresh entities, then alternates calls on them with Run, which steps the engine and so
 * moves the cursors. Clips are mostly generated tones, so expected times follow from clip length,
 * pitch and seconds stepped. What the mix would send out is read back through MainMix and
 * playingVoiceCount.
 */
#include <gtest/gtest.h>

#include <future>

#include "AudioTestClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

class AudioPlayback : public ::testing::Test {
 protected:
  // The engine member is already constructed when this body runs, so both calls come after the
  // engine exists but before a test touches audio.
  AudioPlayback() {
    AudioSystem::UseNullBackend();
    RegisterAudioTypes();
  }

  // A source set up before it is enabled, as a scene load does; not playing on creation.
  AudioSource* Source(std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
    Entity* e = CreateEntity("speaker");
    // The entity is inactive while the fields are filled in, so playOnAwake and the clip are in
    // place when SetActive(true) enables the source.
    e->SetActive(false);
    auto* source = e->Add<AudioSource>();
    source->clip = std::move(clip);
    source->playOnAwake = playOnAwake;
    e->SetActive(true);
    return source;
  }

  void Run(float seconds, float dt = 0.1f) {
    // The small slack stops rounding in the summed t from adding a step. Run(0.4f) takes four
    // steps of 0.1; a length that is not a multiple of dt rounds up, so Run(0.25f) would step 0.3
    // s.
    for (float t = 0; t < seconds - 1e-4f; t += dt) engine.Step(dt);
  }

  AudioSystem& audio() { return engine.System<AudioSystem>(); }

  Engine engine;
};

TEST_F(AudioPlayback, RunsSilentlyWhenToldToUseNoDevice) {
  Source(ToneClip(0.5f))->Play();
  EXPECT_TRUE(audio().silent());
}

TEST_F(AudioPlayback, ClipPlaysForItsLengthThenStops) {
  auto* source = Source(ToneClip(0.5f));
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Run(0.4f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.4f, 1e-4f);
  // The fifth step brings the cursor to the full 0.5 s, and the voice is given back within that
  // step.
  Run(0.1f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio().playingVoiceCount(), 0);
}

// Play does not wait for a synthesised clip still rendering: the voice counts as playing
// and reaches the device, from its start, once the samples are there.
TEST_F(AudioPlayback, AClipStillRenderingStartsOnceItsSamplesAreThere) {
  // Holding the promises lets the test choose the frame on which a render finishes.
  std::promise<std::vector<int16_t>> tone, nothing;
  auto* source = Source(AudioClip::Rendering(tone.get_future(), 8000));
  auto* silent = Source(AudioClip::Rendering(nothing.get_future(), 8000));
  source->Play();
  silent->Play();
  Run(0.2f);
  EXPECT_TRUE(source->isPlaying());
  // The 0.2 s stepped while rendering does not count towards the cursor.
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  tone.set_value(std::vector<int16_t>(4000, 0));  // half a second
  // A render that yields no samples must end its voice, not leave it waiting as if still
  // rendering.
  nothing.set_value({});
  Run(0.3f);
  EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
  EXPECT_FALSE(silent->isPlaying());
  Run(0.3f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioPlayback, PlayRestartsFromTheBeginning) {
  auto* source = Source(ToneClip(0.5f));
  source->Play();
  Run(0.3f);
  // Play reuses the clip's voice and rewinds it. Without the rewind, 0.3 + 0.4 s would pass the
  // 0.5 s end and the source would have stopped.
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  Run(0.4f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(audio().playingVoiceCount(), 1);
}

TEST_F(AudioPlayback, PitchScalesPlaybackSpeedAndMayChangeEveryFrame) {
  auto* source = Source(ToneClip(0.5f));
  source->pitch = 2.0f;
  source->Play();
  // 0.2 s at pitch 2 gives 0.4; 0.1 s at pitch 0.5 adds 0.05; the last 0.1 s adds 0.05 more and
  // reaches the 0.5 s end.
  Run(0.2f);
  EXPECT_NEAR(source->time(), 0.4f, 1e-4f);
  source->pitch = 0.5f;
  Run(0.1f);
  EXPECT_NEAR(source->time(), 0.45f, 1e-4f);
  ASSERT_TRUE(audio().MainMix(*source));
  EXPECT_FLOAT_EQ(audio().MainMix(*source)->pitch, 0.5f);
  Run(0.1f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioPlayback, LoopingClipKeepsPlayingAndWraps) {
  auto* source = Source(ToneClip(0.5f));
  source->loop = true;
  source->Play();
  // 1.2 s is two full passes of 0.5 s plus 0.2 s into the third. With loop off, 0.4 s more takes
  // the cursor past the end.
  Run(1.2f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
  source->loop = false;
  Run(0.4f);
  EXPECT_FALSE(source->isPlaying()) << "turning loop off lets the clip run out";
}

TEST_F(AudioPlayback, OneShotsOverlapEachOtherAndTheClip) {
  auto* source = Source(ToneClip(1.0f));
  auto shot = ToneClip(0.3f);
  source->Play();
  // The first shot runs from 0 to 0.3 s and the second from 0.1 to 0.4 s. At 0.3 s the clip and
  // the second shot remain, at 0.4 s only the clip.
  source->PlayOneShot(shot);
  Run(0.1f);
  source->PlayOneShot(shot, 0.5f);
  EXPECT_EQ(audio().playingVoiceCount(), 3);
  source->Play();
  EXPECT_EQ(audio().playingVoiceCount(), 3) << "restarting the clip leaves one-shots alone";
  Run(0.2f);
  EXPECT_EQ(audio().playingVoiceCount(), 2);
  Run(0.1f);
  EXPECT_EQ(audio().playingVoiceCount(), 1);
}

TEST_F(AudioPlayback, OneShotAloneCountsAsPlaying) {
  // The source has no clip of its own: isPlaying also looks at one-shots, while time() stays at
  // zero.
  auto* source = Source(nullptr);
  source->PlayOneShot(ToneClip(0.2f));
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  Run(0.2f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioPlayback, StopEndsTheClipAndEveryOneShot) {
  auto* source = Source(ToneClip(1.0f));
  source->Play();
  source->PlayOneShot(ToneClip(1.0f));
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio().playingVoiceCount(), 0);
}

TEST_F(AudioPlayback, PauseHoldsTheCursorUntilUnPause) {
  auto* source = Source(ToneClip(1.0f));
  source->Play();
  Run(0.2f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  Run(0.5f);
  EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  Run(0.3f);
  EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
}

TEST_F(AudioPlayback, PlaysOnCreationWhenAskedAndStopsWhenDisabledOrDestroyed) {
  auto* eager = Source(ToneClip(1.0f), true);
  auto* quiet = Source(ToneClip(1.0f), false);
  EXPECT_TRUE(eager->isPlaying());
  EXPECT_FALSE(quiet->isPlaying());
  // The count is read with no step in between, so disabling and destroying must silence the voice
  // at once, not on the next frame.
  eager->entity().SetActive(false);
  EXPECT_EQ(audio().playingVoiceCount(), 0);
  eager->entity().SetActive(true);
  EXPECT_TRUE(eager->isPlaying()) << "re-enabling plays on awake again";
  Destroy(&eager->entity());
  EXPECT_EQ(audio().playingVoiceCount(), 0);
}

TEST_F(AudioPlayback, AudioRunsOnWallTimeAndTheGlobalPauseHoldsIt) {
  auto* source = Source(ToneClip(1.0f));
  source->Play();
  // A time scale of zero stops game time, yet the cursor still moves by the full step. Only the
  // listener's pause holds it.
  Time::SetTimeScale(0.0f);
  Run(0.3f);
  EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
  AudioListener::SetPause(true);
  Run(0.3f);
  EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
  AudioListener::SetPause(false);
  Run(0.1f);
  EXPECT_NEAR(source->time(), 0.4f, 1e-4f);
}

TEST_F(AudioPlayback, WhenVoicesRunOutOneShotsGiveWayBeforeClips) {
  auto* music = Source(ToneClip(5.0f));
  music->Play();
  auto* crowd = Source(nullptr);
  auto shot = ToneClip(5.0f);
  // With the music this asks for nine voices more than there are. No step runs, so none ends by
  // itself, and the music, though the oldest, must keep its voice.
  for (int i = 0; i < AudioSystem::kVoiceCount + 8; ++i) crowd->PlayOneShot(shot);
  EXPECT_EQ(audio().playingVoiceCount(), AudioSystem::kVoiceCount);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioPlayback, GainFoldsVolumeDistanceListenerAndMute) {
  Entity* ears = CreateEntity("camera");
  ears->Add<AudioListener>();
  ears->transform().SetPosition({0, 0, 0});
  auto* source = Source(ToneClip(5.0f));
  source->transform().SetPosition({10, 0, 0});
  source->volume = 0.8f;
  source->Play();
  // Steps one frame first so that changes to the source or listener reach the mix. The result of
  // MainMix is dereferenced, so the source must still hold its voice; the 5 s clip outlasts these
  // short steps.
  auto gain = [&] {
    engine.Step(0.02f);
    return audio().MainMix(*source)->gain;
  };
  EXPECT_NEAR(gain(), 0.8f, 1e-5f) << "2D sounds ignore distance";
  source->spatialBlend = 1.0f;
  // Ten units away gives a distance gain of 1/10, so 0.8 becomes 0.08.
  EXPECT_NEAR(gain(), 0.08f, 1e-5f);
  EXPECT_GT(audio().MainMix(*source)->direction.x, 0.99f) << "heard from the right";
  AudioListener::SetVolume(0.5f);
  EXPECT_NEAR(gain(), 0.04f, 1e-5f);
  ears->transform().SetPosition({8, 0, 0});
  // The listener is now two units away: listener volume 0.5, source volume 0.8 and distance gain
  // 1/2 multiply to 0.2.
  EXPECT_NEAR(gain(), 0.5f * 0.8f * 0.5f, 1e-5f);
  source->mute = true;
  EXPECT_FLOAT_EQ(gain(), 0.0f);
  // Muting only zeroes the gain; the voice goes on.
  EXPECT_TRUE(source->isPlaying());
  source->mute = false;
  AudioListener::SetMute(true);
  EXPECT_FLOAT_EQ(gain(), 0.0f);
}

TEST_F(AudioPlayback, SceneFilesSetSourcesWithClipAssets) {
  Prefab prefab;
  prefab.path = "inline.json";
  prefab.root = Json::parse(R"({"name": "Radio", "components": [{"type": "AudioSource",
      "clip": "audio/button_click.json", "loop": true, "spatialBlend": 1, "maxDistance": 40}]})");
  Entity* radio = Instantiate(prefab);
  ASSERT_NE(radio, nullptr);
  auto* source = radio->Get<AudioSource>();
  ASSERT_TRUE(source->clip);
  EXPECT_EQ(source->clip->name, "ButtonClick");
  EXPECT_TRUE(source->isPlaying()) << "plays on awake by default";
  Run(1.0f);
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
