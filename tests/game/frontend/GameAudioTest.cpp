/*
 * Checks when the click, the menu music and the mission jingle may be heard, using the shipped
 * menu scene. The click and the music obey the switches in the record, while the jingle plays
 * regardless. Click and music objects are carried from scene to scene, so the tests load scenes
 * repeatedly and look at which copy remains and whether it is still playing.
 */
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Entity.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "game/core/SaveManager.h"
#include "game/frontend/AudioManager.h"
#include "game/frontend/BackgroundMusic.h"
#include "game/frontend/ClickSound.h"
#include "game/frontend/OptionsManager.h"

namespace {

class GameAudio : public FrontendFixture {
 protected:
  static constexpr int kMenu = 1;
  void OpenMenu() {
    ASSERT_TRUE(SceneManager::LoadScene(kMenu));
    engine.Step(1.0f / 60.0f, false);
  }
  // Looked up on every call because a load may change which copy exists. It needs a scene with
  // music in it, as the result is not checked for null.
  AudioSource& Music() { return *FindObjectOfType<BackgroundMusic>()->audioSource(); }
};

TEST_F(GameAudio, ClicksFollowTheSoundSwitch) {
  OpenMenu();
  AudioSource* click = ClickSound::Instance().audioSource();
  ASSERT_NE(click, nullptr);
  EXPECT_FALSE(click->isPlaying());  // set up stopped
  // Changed in memory only, without a save: the switch is read at the time of each click.
  SaveManager::Instance().state.IsSoundOn = false;
  ClickSound::Instance().PlayClickSound();
  EXPECT_FALSE(click->isPlaying());
  SaveManager::Instance().state.IsSoundOn = true;
  ClickSound::Instance().PlayClickSound();
  EXPECT_TRUE(click->isPlaying());
}

TEST_F(GameAudio, TheMenuMusicFollowsTheRecordsMusicSwitchOnEachVisit) {
  OpenMenu();
  EXPECT_TRUE(Music().isPlaying());
  SaveManager::Instance().state.IsMusicOn = false;
  SaveManager::Instance().Save();
  OpenMenu();
  EXPECT_FALSE(Music().isPlaying());
}

TEST_F(GameAudio, MusicSwitchedOffInTheMenuStaysOffThroughAMissionAndBack) {
  OpenMenu();
  ASSERT_TRUE(Music().isPlaying());
  // SetMusic flips the switch, so from on it turns the music off, and at once.
  FindObjectOfType<OptionsManager>()->SetMusic();
  EXPECT_FALSE(Music().isPlaying());
  ASSERT_TRUE(SceneManager::LoadScene(2));
  // A few frames give the mission's components the chance to start the music again, which they
  // must not do.
  for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f, false);
  EXPECT_FALSE(Music().isPlaying());
  OpenMenu();
  EXPECT_FALSE(Music().isPlaying());
}

// The copies from the first scene are kept with what they drew; every later scene's own
// copies go.
TEST_F(GameAudio, ClickAndMusicOutliveSceneLoadsAndStayUnique) {
  OpenMenu();
  Ref<ClickSound> click = &ClickSound::Instance();
  Ref<BackgroundMusic> music = FindObjectOfType<BackgroundMusic>();
  // The track reaches the device in the first frame after its samples are rendered.
  ASSERT_NE(Music().clip, nullptr);
  // Asking for the samples here has them rendered now, so the next step can hand the track over.
  Music().clip->samples();
  engine.Step(1.0f / 60.0f, false);
  const float musicTime = [&] {
    engine.Step(0.5f, false);
    return Music().time();
  }();
  for (int visit = 0; visit < 2; ++visit) {
    OpenMenu();
    OpenMenu();
  }
  ASSERT_TRUE(click);
  ASSERT_TRUE(music);
  EXPECT_EQ(FindObjectsOfType<ClickSound>(true).size(), 1u);
  EXPECT_EQ(FindObjectsOfType<BackgroundMusic>(true).size(), 1u);
  EXPECT_EQ(&ClickSound::Instance(), click.Get());
  // The four loads step only 4/60 s in all, about 0.07 s, so a track begun anew would lie well
  // behind the half second played before.
  EXPECT_GT(Music().time(), musicTime);  // the track played on through the loads
}

TEST_F(GameAudio, AClickWithoutClipsIsKeptButHasNoSource) {
  // Made before the menu loads, so this copy is the first and the one that stays, even though it
  // has no clips.
  Entity* holder = CreateEntity("Silent Click");
  holder->Add<AudioSource>();
  Ref<ClickSound> click = holder->Add<ClickSound>();
  OpenMenu();
  ASSERT_TRUE(click);
  EXPECT_EQ(click->audioSource(), nullptr);
  click->PlayClickSound();  // nothing to play, nothing breaks
}

TEST_F(GameAudio, TheJinglePlaysOnceOnASourceThatNeitherLoopsNorStartsByItself) {
  ASSERT_TRUE(SceneManager::LoadScene(kMenu));
  Entity* holder = Instantiate(*Assets::Load<Prefab>("prefabs/frontend/audio_manager.json"));
  auto* manager = holder->Get<AudioManager>();
  AudioSource* source = manager->source();
  ASSERT_NE(source, nullptr);
  EXPECT_FALSE(source->loop);
  EXPECT_FALSE(source->playOnAwake);
  EXPECT_FALSE(source->isPlaying());
  manager->PlaySound(true);
  EXPECT_EQ(source->clip, Assets::Load<AudioClip>("audio/failure_jingle.json"));
  EXPECT_TRUE(source->isPlaying());
  SaveManager::Instance().state.IsSoundOn = false;  // the jingle ignores the switch
  // Stopped first, so that the source playing afterwards can only be due to the second call.
  source->Stop();
  manager->PlaySound(false);
  EXPECT_EQ(source->clip, Assets::Load<AudioClip>("audio/completion_jingle.json"));
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
