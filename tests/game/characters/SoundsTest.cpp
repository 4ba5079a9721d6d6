/*
 * Steps shipped character prefabs through simulated frames and checks when their audio sources are
 * playing. A test spawns the characters, sets up their components, calls Wake and then advances
 * time with Run or RunSeconds before looking at a voice. The sound setting lives in the
 * SaveManager singleton, so it is state shared with the components under test. Enemy sounds obey
 * that setting, while the human cry and help scream are tested with it switched off.
 */
#include "engine/audio/AudioSource.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/CharactersFixture.h"
#include "game/characters/HumanHelpScream.h"
#include "game/characters/HumanSoundManager.h"
#include "game/characters/NPCSound.h"
#include "game/core/SaveManager.h"

namespace {

class SoundsTest : public CharactersTest {
 protected:
  // A zombie from the shipped prefab with its start pose and one scream clip.
  Entity* Zombie(StartAnimation pose, Entity* target, const glm::vec3& at = {0, 0, 0}) {
    Entity* zombie = Spawn("prefabs/characters/zombie_walker.json", at);
    // Target, pose and clip list are written before the test calls Wake, so they are in place when
    // the first frame runs.
    zombie->Get<NPCAI>()->actualTarget = target;
    zombie->Get<NPCAI>()->startAnimation = pose;
    // With a single entry, whichever clip is picked has to be screamSounds[0], which the first
    // test compares against.
    zombie->Get<NPCSound>()->screamSounds.resize(1);
    return zombie;
  }
  static AudioSource& Voice(Entity& enemy) { return *enemy.Get<NPCSound>()->zombieAudioSource; }
  static void SetSoundSetting(bool on) { SaveManager::Instance().state.IsSoundOn = on; }

  GameManager& game = Mission(3);
};

TEST_F(SoundsTest, AnEnemyScreamsEveryIntervalWithItsOneClipAndNotAtAllWhenSoundIsOff) {
  Entity* human = Spawn("prefabs/characters/human_farmer.json", {0, 0, -40});
  Entity* idle = Zombie(StartAnimation::Idle, human);
  Entity* eating = Zombie(StartAnimation::Eating, human, {3, 0, 0});
  Wake();
  Run(1);
  EXPECT_TRUE(Voice(*idle).isPlaying()) << "an idle enemy groans at the start";
  EXPECT_FLOAT_EQ(Voice(*idle).volume, 0.25f);
  EXPECT_FALSE(Voice(*eating).isPlaying()) << "an eating enemy starts silent";
  Voice(*idle).Stop();
  // The first scream must fall between 3.9 s and 3.9 + 0.2 = 4.1 s, which brackets an interval of
  // about 4 s.
  RunSeconds(3.9f);
  EXPECT_FALSE(Voice(*eating).isPlaying());
  RunSeconds(0.2f);
  EXPECT_TRUE(Voice(*eating).isPlaying());
  EXPECT_EQ(Voice(*eating).clip, eating->Get<NPCSound>()->screamSounds[0]);

  SetSoundSetting(false);
  // Both voices are silenced first, so anything heard later must have started with the setting
  // off.
  for (Entity* e : {idle, eating}) Voice(*e).Stop();
  RunSeconds(4.1f);
  EXPECT_FALSE(Voice(*eating).isPlaying());
  idle->Get<NPCSound>()->PlayAttackSound();
  idle->Get<NPCSound>()->PlayDeathSound();
  EXPECT_FALSE(Voice(*idle).isPlaying());
}

// A playing voice is not cut off by the next sound; a dead enemy stops screaming.
TEST_F(SoundsTest, APlayingVoiceIsNotRestartedAndTheDeadAreQuiet) {
  Entity* human = Spawn("prefabs/characters/human_farmer.json", {0, 0, -40});
  Entity* zombie = Zombie(StartAnimation::Scream, human);
  Wake();
  Run(1);
  AudioSource& voice = Voice(*zombie);
  ASSERT_TRUE(voice.isPlaying());
  const auto started = voice.clip;
  const float playedFor = voice.time();
  // The clip changes to the attack sound while the play position must not fall below playedFor.
  zombie->Get<NPCSound>()->PlayAttackSound();
  EXPECT_EQ(voice.clip, zombie->Get<NPCSound>()->attackSounds[0]);
  EXPECT_GE(voice.time(), playedFor) << "restarted";
  EXPECT_NE(started, nullptr);

  zombie->Get<NPCHealth>()->TakeDamage(100, false);
  voice.Stop();
  // 8.5 s spans two scream intervals of about 4 s.
  RunSeconds(8.5f);
  EXPECT_FALSE(voice.isPlaying()) << "screamed after its death";
}

TEST_F(SoundsTest, HumanCriesSkipTheDeadAndIgnoreTheSoundSetting) {
  SetSoundSetting(false);
  Entity* human = Spawn("prefabs/characters/human_farmer.json", {0, 0, 0});
  Entity* cries = Spawn("prefabs/characters/character_managers.json", {0, 0, 0});
  auto& manager = *cries->Get<HumanSoundManager>();
  // Equal bounds leave one possible delay, so the cry is due after exactly 1 s.
  manager.minSoundPlayDelayTime = manager.maxSoundPlayDelayTime = 1.0f;
  Wake();
  Run(1);
  ASSERT_EQ(manager.npcHealth.size(), 1u);
  EXPECT_FLOAT_EQ(manager.soundPlayTime, 1.0f);
  RunSeconds(1.0f);
  EXPECT_TRUE(manager.audioSource->isPlaying());

  // Writing the health directly ties the silence to the health value and not to other effects of
  // TakeDamage.
  human->Get<NPCHealth>()->npc.currentHealth = 0.0f;
  manager.audioSource->Stop();
  RunSeconds(1.1f);
  EXPECT_FALSE(manager.audioSource->isPlaying()) << "a dead character cried";
  // With a 1 s delay, 1.1 s of running leaves about 0.1 on a restarted timer; one that kept
  // counting would exceed 1.
  EXPECT_LT(manager.timer, 0.3f) << "the timer did not restart";
}

TEST_F(SoundsTest, AHumanScreamsWhenAnEnemyBodyComesCloseUnlessDead) {
  SetSoundSetting(false);
  Entity* human = Spawn("prefabs/characters/human_farmer.json", {0, 0, 0});
  Entity* zombie = Zombie(StartAnimation::Idle, human, {0, 0, 20});
  Wake();
  Run(2);
  AudioSource& scream = *human->Get<HumanHelpScream>()->audioSource;
  EXPECT_FALSE(scream.isPlaying());
  zombie->transform().SetPosition({0, 0, 4});
  Run(3);
  EXPECT_TRUE(scream.isPlaying());
  EXPECT_FLOAT_EQ(scream.volume, 0.3f);

  scream.Stop();
  // Moving back out to 20 makes the next approach a fresh one.
  zombie->transform().SetPosition({0, 0, 20});
  Run(3);
  human->Get<NPCHealth>()->TakeDamage(100, false);
  human->Get<SphereCollider>()->SetEnabled(true);  // the death switched the sphere off; keep listening
  zombie->transform().SetPosition({0, 0, 4});
  Run(3);
  EXPECT_FALSE(scream.isPlaying()) << "a dead human screamed";
}

}  // namespace
