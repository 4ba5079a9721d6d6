/*
 * Plays damage through to its consequences: health and its bar, death, the cash marker, and the
 * mission's counters and flags. Hits enter through a DamageEffector, which scales them and passes
 * them to the character's NPCHealth, and a death is then read back from the GameManager. The tests
 * share one zombie, one human and one mission, all rebuilt for each test. No navmesh is baked, so
 * the two stay where they are placed and distances are under the test's control.
 */
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/CharactersFixture.h"
#include "game/characters/DamageEffector.h"
#include "game/characters/MyNPCAttack.h"

namespace {

// A walker and the farmer it hunts, from the shipped prefabs, reporting to a mission of one zombie.
class HitsAndDeathTest : public CharactersTest {
 protected:
  // The target is assigned between spawning and waking, while the characters are still inactive.
  // The single frame afterwards lets the components start before a test deals damage.
  void SetUp() override {
    human = Spawn("prefabs/characters/human_farmer.json", {0, 0, -30});
    zombie = Spawn("prefabs/characters/zombie_walker.json", {0, 0, 0});
    zombie->Get<NPCAI>()->actualTarget = human;
    Wake();
    Run(1);
  }

  // Finds a receiver by the tag on its entity. A reference has to be returned even when none
  // matches, so the failure is recorded and the first receiver found stands in; a character with
  // no receiver at all would still crash here.
  DamageEffector& Receiver(Entity& character, const char* tag) {
    for (DamageEffector* r : character.GetAllInChildren<DamageEffector>()) {
      if (r->entity().CompareTag(tag)) return *r;
    }
    ADD_FAILURE() << "no receiver tagged " << tag;
    return *character.GetInChildren<DamageEffector>();
  }
  DamageEffector& Head() { return Receiver(*zombie, "ZombieHead"); }
  DamageEffector& Body() { return Receiver(*zombie, "ZombieBody"); }
  NPCHealth& ZombieHealth() { return *zombie->Get<NPCHealth>(); }
  bool MarkerShown() { return ZombieHealth().npc.cashRewardTransform->activeSelf(); }

  // Initialised after the base fixture has installed the engine and before SetUp runs, so the
  // mission exists by the time the characters wake.
  GameManager& game = Mission(1);
  Entity* human = nullptr;
  Entity* zombie = nullptr;
};

// The first hit is a headshot that takes 100 to 40, which is 0.4 of the bar. The second kills
// without being a headshot, and only the killing hit decides the headshot count and the marker.
TEST_F(HitsAndDeathTest, AHeadshotThatDoesNotKillLeavesTheKillUnmarked) {
  Head().ApplyDamage(60, true);
  EXPECT_FLOAT_EQ(ZombieHealth().npc.currentHealth, 40.0f);
  EXPECT_FLOAT_EQ(ZombieHealth().npc.healthBar->fillAmount, 0.4f);
  EXPECT_TRUE(game.isKilledByPlayer);
  Head().ApplyDamage(60, false);
  EXPECT_FALSE(ZombieHealth().IsAlive());
  EXPECT_EQ(game.headshotTaken, 0);
  EXPECT_EQ(game.totalKilledZombies, 1);
  EXPECT_TRUE(game.isLevelCompeted) << "the only zombie's death completes the mission";
  EXPECT_FALSE(MarkerShown());
}

TEST_F(HitsAndDeathTest, AKillingHeadshotCountsAndShowsTheCashMarkerForTwoSeconds) {
  game.totalZombies = 2;  // the last kill would stop the clock under the completion panel
  Head().ApplyDamage(100, true);
  EXPECT_FALSE(ZombieHealth().IsAlive());
  EXPECT_EQ(game.headshotTaken, 1);
  EXPECT_EQ(game.totalKilledZombies, 1);
  ASSERT_TRUE(MarkerShown());
  EXPECT_EQ(ZombieHealth().npc.damageRewardText->text, "30");
  // The two runs bracket the two seconds: 114 frames after the kill the marker is still up, and 12
  // frames later, at 2.1 seconds, it is gone.
  RunSeconds(1.9f);
  EXPECT_TRUE(MarkerShown());
  RunSeconds(0.2f);
  EXPECT_FALSE(MarkerShown());
}

// Each receiver scales what reaches the character by its multiplier; exactly 0 left is dead.
TEST_F(HitsAndDeathTest, MultipliersScaleTheDamageAndZeroHealthIsDeath) {
  // Worked through from 100: 40 at 0.5 takes 20 and leaves 80, 20 at 2.0 takes 40 and leaves 40,
  // and 80 at 0.5 takes the last 40.
  Body().damageMultiplyer = 0.5f;
  Body().ApplyDamage(40, false);
  EXPECT_FLOAT_EQ(ZombieHealth().npc.currentHealth, 80.0f);
  Head().damageMultiplyer = 2.0f;
  Head().ApplyDamage(20, false);
  EXPECT_FLOAT_EQ(ZombieHealth().npc.currentHealth, 40.0f);
  Body().ApplyDamage(80, false);
  EXPECT_FLOAT_EQ(ZombieHealth().npc.currentHealth, 0.0f);
  EXPECT_FALSE(ZombieHealth().IsAlive());
  EXPECT_EQ(game.totalKilledZombies, 1);
}

TEST_F(HitsAndDeathTest, TheDeathStopsHitsAndReportsOnce) {
  Body().ApplyDamage(100, false);
  Run(1);
  EXPECT_EQ(game.totalKilledZombies, 1);
  // One frame after the death the animator may still be blending out of its previous state, so a
  // running transition is accepted too.
  EXPECT_TRUE(zombie->Get<Animator>()->IsInState("Death") || zombie->Get<Animator>()->isInTransition());
  EXPECT_FALSE(Head().Get<SphereCollider>()->enabled());
  EXPECT_FALSE(Body().Get<BoxCollider>()->enabled());
  EXPECT_TRUE(ZombieHealth().particleSystem->isPlaying()) << "no death effect";
  EXPECT_FALSE(zombie->Get<NPCAI>()->IsAttacking());
  // Calling the receivers directly goes around the disabled colliders, so it is the dead
  // character's health that must ignore these hits. The headshot count stays 0 because the killing
  // hit was to the body.
  Head().ApplyDamage(100, true);
  Body().ApplyDamage(100, false);
  EXPECT_EQ(game.totalKilledZombies, 1);
  EXPECT_EQ(game.headshotTaken, 0);
  RunSeconds(3.0f);
  EXPECT_TRUE(zombie->Get<Animator>()->IsInState("Death")) << zombie->Get<Animator>()->currentStateName();
  EXPECT_TRUE(zombie->Get<Rigidbody>()->isKinematic());
}

// The rifle's ray meets the head and the body where they are drawn; a dead body lets it through.
TEST_F(HitsAndDeathTest, RaysFindTheHeadAndBodyCollidersUntilTheDeath) {
  // The aim points are given in the bones' own space and converted to world space, so they follow
  // the pose the zombie is in at this frame.
  const glm::vec3 eye = zombie->FindChild("Model/Hips/Torso/Head")->transform().TransformPoint({0, 0.13f, 0});
  const glm::vec3 chest = zombie->FindChild("Model/Hips/Torso")->transform().TransformPoint({0, 0.25f, 0});
  const glm::vec3 sniper{0, 6, 60};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(sniper, glm::normalize(eye - sniper), &hit));
  EXPECT_TRUE(hit.transform->entity().CompareTag("ZombieHead")) << hit.transform->entity().name;
  ASSERT_TRUE(Physics::Raycast(sniper, glm::normalize(chest - sniper), &hit));
  EXPECT_TRUE(hit.transform->entity().CompareTag("ZombieBody")) << hit.transform->entity().name;
  Body().ApplyDamage(100, false);
  Run(2);
  // The sniper stands about 60 metres from the zombie, so an 80 metre ray would still reach it,
  // yet ends short of the farmer 30 metres behind.
  EXPECT_FALSE(Physics::Raycast(sniper, glm::normalize(chest - sniper), &hit, 80.0f));
}

TEST_F(HitsAndDeathTest, WithTheActionCameraTheLastEnemyWaitsForTheBullet) {
  // Both flags together hold back the damage, which leaves the health at 100. With isLastEnemy
  // cleared the same shot lands: 100 at 0.7 takes 70 and leaves 30, compared with a tolerance
  // because 0.7 has no exact float.
  game.showActionCamera = true;
  game.isLastEnemy = true;
  Head().ApplyDamage(100, true);
  EXPECT_FLOAT_EQ(ZombieHealth().npc.currentHealth, 100.0f);
  game.isLastEnemy = false;
  Head().damageMultiplyer = 0.7f;
  Head().ApplyDamage(100, true);
  EXPECT_NEAR(ZombieHealth().npc.currentHealth, 30.0f, 1e-4f);
}

// One shot of 100 kills the human. The mission fails, the kill is put down to the player, and
// neither the zombie count nor the cash marker reacts.
TEST_F(HitsAndDeathTest, AHumanShotByThePlayerFailsTheMissionAsThePlayersKill) {
  human->GetInChildren<DamageEffector>()->ApplyDamage(100, false);
  EXPECT_FALSE(human->Get<NPCHealth>()->IsAlive());
  EXPECT_TRUE(game.isKilledByPlayer);
  EXPECT_TRUE(game.isLevelFailed);
  EXPECT_FALSE(game.isLevelCompeted);
  EXPECT_EQ(game.totalKilledZombies, 0);
  EXPECT_FALSE(human->Get<NPCHealth>()->npc.cashRewardTransform->activeSelf());
}

TEST_F(HitsAndDeathTest, AHumanKilledByAStrikeFailsTheMissionAsTheAnimalsKill) {
  // Puts the farmer within the zombie's reach, so it attacks as soon as its start delay is over
  // instead of having to walk.
  human->transform().SetPosition({0, 0, -1.5f});
  RunSeconds(6.2f);
  ASSERT_TRUE(zombie->Get<NPCAI>()->IsAttacking());
  // Set by hand as if the player had fired earlier; the strike must clear it, or the failure would
  // be blamed on the player.
  game.isKilledByPlayer = true;
  RunSeconds(1.5f);  // the attack clip's blow
  EXPECT_FALSE(human->Get<NPCHealth>()->IsAlive());
  EXPECT_FALSE(game.isKilledByPlayer);
  EXPECT_TRUE(game.isLevelFailed);
  EXPECT_TRUE(human->Get<Animator>()->IsInState("Death") || human->Get<Animator>()->isInTransition());
}

}  // namespace
