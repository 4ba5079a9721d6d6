/*
 * Shoots at characters in the sandbox scene through simulated clicks and checks the outcome in
 * several places: the shooter's counters, the wounds, the animation state, the effects and the
 * log. The fixture loads the scene before each test; a test then finds a body part's position,
 * clicks on it and steps further frames where an animation needs time. The rules covered are that
 * a head shot kills at once, a second body shot kills, and a fallen character takes no more hits.
 */
#include "demos/sandbox/SandboxChaser.h"
#include "demos/sandbox/SandboxFixture.h"
#include "demos/sandbox/SandboxShooter.h"
#include "demos/sandbox/SandboxWounds.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"

namespace {

class SandboxShootingTest : public SandboxTest {
 protected:
  // Runs before each test body, so shooter is set and the scene has already stepped one frame.
  void SetUp() override {
    LoadSandbox();
    shooter = FindObjectOfType<SandboxShooter>();
    ASSERT_NE(shooter, nullptr);
  }

  // The result of the lookup is used at once, so the name must exist in the scene.
  static SandboxWounds* Character(const char* name) { return FindEntity(name)->Get<SandboxWounds>(); }
  // Reads the position at the moment of the call; a character that moves needs a new call before
  // the next shot.
  static glm::vec3 PartOf(const SandboxWounds* character, const char* part) {
    return character->entity().FindChild(part)->transform().Position();
  }
  // True only while the part colliders, the chaser and the agent are all enabled; one disabled
  // collider is enough for false.
  static bool StillInTheFight(const SandboxWounds* character) {
    for (const Collider* part : character->entity().GetAllInChildren<Collider>()) {
      if (!part->enabled()) return false;
    }
    return character->Get<SandboxChaser>()->enabled() && character->Get<NavMeshAgent>()->enabled();
  }

  SandboxShooter* shooter = nullptr;
  LogCapture log;
};

// Zombie 6 stands inside the trigger pad: the ray passes the trigger and takes the head.
TEST_F(SandboxShootingTest, AHeadShotDropsACharacterAtOnce) {
  SandboxWounds* zombie = Character("Zombie 6");
  // ClickAt steps two frames, one with the button down and one after its release, so the checks
  // below see the shot already handled.
  ClickAt(PartOf(zombie, "Head"));

  EXPECT_EQ(shooter->shots(), 1);
  EXPECT_EQ(shooter->headHits(), 1);
  EXPECT_TRUE(zombie->down());
  EXPECT_FALSE(StillInTheFight(zombie));
  EXPECT_EQ(LinesWith(log, "sandbox: shot hit Zombie 6/Head at "), 1);
  EXPECT_NE(FindEntity("BloodSpurt"), nullptr);
  EXPECT_TRUE(shooter->Get<AudioSource>()->isPlaying());
  EXPECT_TRUE(zombie->Get<AudioSource>()->isPlaying());
  // The wound registers at once, but the animator is given ten more frames to reach its Death
  // state.
  Run(10);
  EXPECT_TRUE(zombie->Get<Animator>()->IsInState("Death"));
}

TEST_F(SandboxShootingTest, TheFirstBodyShotHurtsAndTheSecondKills) {
  SandboxWounds* zombie = Character("Zombie 3");
  ClickAt(PartOf(zombie, "Body"));
  // Few enough frames that the Hit reaction is still playing when it is checked.
  Run(4);
  EXPECT_EQ(zombie->hits(), 1);
  EXPECT_FALSE(zombie->down());
  EXPECT_TRUE(StillInTheFight(zombie));
  EXPECT_TRUE(zombie->Get<Animator>()->IsInState("Hit"));

  // The position is read again because the character is still in the fight and may have moved
  // since the first shot.
  ClickAt(PartOf(zombie, "Body"));
  Run(10);
  EXPECT_TRUE(zombie->down());
  EXPECT_FALSE(StillInTheFight(zombie));
  EXPECT_TRUE(zombie->Get<Animator>()->IsInState("Death"));
  EXPECT_EQ(shooter->characterHits(), 2);
  EXPECT_EQ(shooter->headHits(), 0);
  EXPECT_EQ(LinesWith(log, "sandbox: shot hit Zombie 3/Body at "), 2);
}

TEST_F(SandboxShootingTest, ShotsAtTheYardOrAFallenCharacterHurtNobody) {
  // A point on the ground away from the characters: the shot raises dust and no blood. This has to
  // come before the head shot below, which would leave blood.
  ClickAt({-5.0f, 0.0f, 4.0f});
  EXPECT_EQ(LinesWith(log, "sandbox: shot hit Ground at "), 1);
  EXPECT_NE(FindEntity("Dust"), nullptr);
  EXPECT_EQ(FindEntity("BloodSpurt"), nullptr);

  SandboxWounds* zombie = Character("Zombie 6");
  // Kept from before the first shot, so both clicks aim at the same point even though the
  // character falls in between.
  const glm::vec3 head = PartOf(zombie, "Head");
  ClickAt(head);
  ClickAt(head);
  // Three shots were fired, but the third changes neither the wounds nor the count of character
  // hits.
  EXPECT_EQ(zombie->hits(), 1);
  EXPECT_EQ(shooter->shots(), 3);
  EXPECT_EQ(shooter->characterHits(), 1);
}

}  // namespace
