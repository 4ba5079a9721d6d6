/*
 * Drives NPCAI through its whole behaviour: the start pose and delay, the chase or path walk, the
 * attack, and the poses after a death. Most characters are bare ones built in code, so a test can
 * set speeds, delays and targets before calling Wake; the last test uses shipped prefabs spawned
 * during play. Time moves only through Run and RunSeconds, in frames of a sixtieth of a second.
 * Tests that need walking bake a yard first, while those without one rely on the characters
 * staying put. The Status number in the animator is what tells the poses apart.
 */
#include <set>

#include "engine/core/Time.h"
#include "game/characters/CharactersFixture.h"
#include "game/characters/HumanSoundManager.h"
#include "game/characters/MyNPCAttack.h"

namespace {

// An enemy hunting a standing human across the yard.
struct Hunt {
  Entity* zombie;
  Entity* human;
};

class NPCBehaviourTest : public CharactersTest {
 protected:
  // Failing or completing this mission can stop the game clock, which matters to any test that
  // runs on after a death.
  GameManager& game = Mission(1);

  // Builds both characters under the inactive holder; nothing moves until the caller has called
  // Wake. The human has path walking switched off, so it stands as a fixed target without needing
  // waypoints.
  Hunt MakeHunt(const glm::vec3& zombieAt, const glm::vec3& humanAt) {
    Entity* human = Character("Human", humanAt, false);
    human->Get<NPCAI>()->moveOnPath = false;
    Entity* zombie = Character("Zombie", zombieAt, true);
    zombie->Get<NPCAI>()->actualTarget = human;
    zombie->Add<MyNPCAttack>();
    return {zombie, human};
  }
};

TEST_F(NPCBehaviourTest, AnEnemyWaitsSixSecondsThenChasesAtItsWalkOrRunSpeed) {
  Yard();
  std::vector<Hunt> hunts;
  // Twelve pairs in lanes two metres apart, from z = -12 to 10, so that the random choice between
  // walking and running turns up both ways.
  for (int i = 0; i < 12; ++i) hunts.push_back(MakeHunt({-20.0f, 0, i * 2.0f - 12}, {20.0f, 0, i * 2.0f - 12}));
  Wake();
  // 5.9 seconds is just short of the six-second delay, so the enemies must still be in their start
  // pose, scream (1) or idle (2).
  RunSeconds(5.9f);
  std::set<int> states;
  for (const Hunt& hunt : hunts) {
    const NPCAI& ai = *hunt.zombie->Get<NPCAI>();
    EXPECT_FLOAT_EQ(ai.startDelay, 6.0f);
    EXPECT_NEAR(hunt.zombie->transform().Position().x, -20.0f, 0.01f) << "moved before its start delay";
    EXPECT_TRUE(Status(*hunt.zombie) == 1 || Status(*hunt.zombie) == 2) << Status(*hunt.zombie);
    states.insert(ai.walkOrRunState);
  }
  // The gait is already chosen while the enemy waits: 4 is walking and 5 is running. Both must
  // occur, or the speed checks below would cover only one of them.
  EXPECT_EQ(states, (std::set<int>{4, 5}));

  RunSeconds(3.0f);
  for (const Hunt& hunt : hunts) {
    const NPCAI& ai = *hunt.zombie->Get<NPCAI>();
    const float expectedSpeed = ai.walkOrRunState == 5 ? 2.0f : 1.0f;
    EXPECT_FLOAT_EQ(hunt.zombie->Get<NavMeshAgent>()->speed, expectedSpeed);
    EXPECT_EQ(Status(*hunt.zombie), ai.walkOrRunState);
    // About 2.9 seconds of chase have passed, but only one second's distance is asked for, which
    // leaves room for speeding up: a walker must be beyond x = -19 and a runner beyond -18.
    EXPECT_GT(hunt.zombie->transform().Position().x, -20.0f + expectedSpeed * 1.0f) << "not chasing";
  }
}

// Enemies' speeds get a boost up to a cap; humans keep theirs.
TEST_F(NPCBehaviourTest, SpeedsAreBoostedAndCappedForEnemiesOnly) {
  struct Case {
    bool enemy;
    float walk, run;
    float expectedWalk, expectedRun;
  };
  // The expected values follow from adding 0.5 to the walk and 1.0 to the run, then capping at 1.0
  // and 2.0. In the second row 0.2 and 0.5 become 0.7 and 1.5; in the first, 1.0 and 1.5 would
  // become 1.5 and 2.5 and are capped. The human row stays as it was.
  const Case cases[] = {
      {true, 1.0f, 1.5f, 1.0f, 2.0f},
      {true, 0.2f, 0.5f, 0.7f, 1.5f},
      {true, 3.0f, 3.0f, 1.0f, 2.0f},
      {false, 0.8f, 3.0f, 0.8f, 3.0f},
  };
  Entity* target = Character("Target", {0, 0, 0}, false);
  target->Get<NPCAI>()->moveOnPath = false;
  std::vector<std::pair<Entity*, const Case*>> built;
  for (const Case& c : cases) {
    // An agent carries only the speed of the gait drawn for it, so ten copies of each case give
    // both columns a chance to be checked.
    for (int i = 0; i < 10; ++i) {
      Entity* e = Character("C", {0, 0, 0}, c.enemy);
      NPCAI& ai = *e->Get<NPCAI>();
      ai.walkSpeed = c.walk;
      ai.runningSpeed = c.run;
      ai.actualTarget = target;
      built.emplace_back(e, &c);
    }
  }
  Wake();
  // No frame is run in between: the gait and the agent's speed must be settled by waking alone.
  for (auto [e, c] : built) {
    const bool runs = e->Get<NPCAI>()->walkOrRunState == 5;
    EXPECT_FLOAT_EQ(e->Get<NavMeshAgent>()->speed, runs ? c->expectedRun : c->expectedWalk)
        << "enemy " << c->enemy << " walk " << c->walk << " run " << c->run << (runs ? " running" : " walking");
  }
}

TEST_F(NPCBehaviourTest, StartPoseIsScreamOrIdleUnlessConfigured) {
  Entity* human = Character("Human", {0, 0, 0}, false);
  human->Get<NPCAI>()->moveOnPath = false;
  // Twenty undecided enemies make it all but certain that both start poses are drawn.
  std::vector<Entity*> drawn;
  for (int i = 0; i < 20; ++i) {
    drawn.push_back(Character("Drawn", {0, 0, 0}, true));
    drawn.back()->Get<NPCAI>()->actualTarget = human;
  }
  Entity* eating = Character("Eating", {0, 0, 0}, true);
  eating->Get<NPCAI>()->actualTarget = human;
  // A configured start animation must win over the random draw.
  eating->Get<NPCAI>()->startAnimation = StartAnimation::Eating;
  Wake();
  Run(1);
  std::set<int> poses;
  for (Entity* e : drawn) poses.insert(Status(*e));
  EXPECT_EQ(poses, (std::set<int>{1, 2}));
  EXPECT_EQ(Status(*eating), 3);
  EXPECT_EQ(Status(*human), 2);
  EXPECT_TRUE(eating->Get<Animator>()->IsInState("Eating"));
}

// No navmesh here: the agents stay where they are put, so the distance is exact.
TEST_F(NPCBehaviourTest, AnEnemyAttacksAtExactlyItsAttackDistanceAndKeepsAtItWhenTheVictimMoves) {
  // The two stand exactly 2 metres apart, so the attack distance itself has to count as within
  // reach.
  Hunt hunt = MakeHunt({0, 0, 0}, {0, 0, 2.0f});
  Wake();
  RunSeconds(6.1f);
  NPCAI& ai = *hunt.zombie->Get<NPCAI>();
  ASSERT_TRUE(ai.IsAttacking());
  EXPECT_EQ(Status(*hunt.zombie), 6);
  EXPECT_TRUE(hunt.zombie->Get<NavMeshAgent>()->isStopped);
  EXPECT_GT(glm::dot(hunt.zombie->transform().Forward(), glm::vec3(0, 0, 1)), 0.99f) << "not facing its victim";

  auto* strike = hunt.zombie->Get<MyNPCAttack>();
  // The default damage kills with a single strike, as the next test shows; 30 leaves the victim
  // alive so the loss can be measured.
  strike->attackDamage = 30.0f;
  const float before = hunt.human->Get<NPCHealth>()->npc.currentHealth;
  // The victim is moved far out of reach in the middle of the attack. The enemy must neither
  // resume the chase nor miss, because a strike does not measure the distance again.
  hunt.human->transform().SetPosition({0, 0, 10.0f});
  RunSeconds(1.2f);  // one cycle of the attack clip, whose blow calls Attack
  EXPECT_TRUE(ai.IsAttacking());
  EXPECT_EQ(Status(*hunt.zombie), 6);
  EXPECT_FLOAT_EQ(hunt.human->Get<NPCHealth>()->npc.currentHealth, before - 30.0f) << "a strike out of reach lands";
}

TEST_F(NPCBehaviourTest, AfterTheVictimDiesTheEnemyAttacksOnThenKeepsAnEndPose) {
  Hunt hunt = MakeHunt({0, 0, 0}, {0, 0, 1.5f});
  Wake();
  RunSeconds(6.1f);
  NPCAI& ai = *hunt.zombie->Get<NPCAI>();
  ASSERT_TRUE(ai.IsAttacking());
  // Strikes directly instead of waiting for the clip's blow, which fixes the moment of death.
  hunt.zombie->Get<MyNPCAttack>()->Attack();
  ASSERT_FALSE(hunt.human->Get<NPCHealth>()->IsAlive());
  RunSeconds(0.1f);
  Time::SetTimeScale(1.0f);  // the failure panel stopped the clock; let the world run on

  // Once the clock runs again, the attack goes on for about two seconds: still attacking after
  // 1.8, finished after 0.2 more.
  RunSeconds(1.8f);
  EXPECT_EQ(Status(*hunt.zombie), 6);
  RunSeconds(0.2f);
  EXPECT_FALSE(ai.IsAttacking());
  // The end pose may be any of the start poses, 1 to 3, so the test notes which one came up and
  // then checks that it is kept.
  const int endPose = Status(*hunt.zombie);
  EXPECT_GE(endPose, 1);
  EXPECT_LE(endPose, 3);
  RunSeconds(3.0f);
  EXPECT_EQ(Status(*hunt.zombie), endPose);
  EXPECT_EQ(ai.animStartAndEndStatus, endPose);
}

TEST_F(NPCBehaviourTest, AHumanWalksItsPathAndIdlesOneFrameAfterTheLastPoint) {
  Yard();
  Entity* path = CreateEntity("Path");
  const glm::vec3 points[] = {{4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
  // The path is the list of the parent's children, and their order is the order of walking.
  for (const glm::vec3& p : points) CreateEntity("Point", path)->transform().SetPosition(p);
  Entity* human = Character("Walker", {0, 0, 0}, false);
  human->Get<NPCAI>()->wayPointManager = path;
  human->Get<NPCAI>()->startDelay = 0.0f;
  Wake();
  NPCAI& ai = *human->Get<NPCAI>();
  ASSERT_EQ(ai.wayPoints.size(), 3u);
  bool sawLastReached = false;
  // Steps one frame at a time because the flag is up for a single frame and a longer run could
  // skip over it. The limit of 1800 frames, 30 seconds, keeps a stuck walker from hanging the
  // test.
  for (int frame = 0; frame < 60 * 30 && !sawLastReached; ++frame) {
    Run(1);
    if (ai.isReachedToLastPoint) {
      sawLastReached = true;
      EXPECT_EQ(Status(*human), ai.walkOrRunState);
      Run(1);
      EXPECT_EQ(Status(*human), 2);
      EXPECT_FALSE(ai.isReachedToLastPoint);
    }
  }
  ASSERT_TRUE(sawLastReached) << "never reached the end of its path";
  // The index stays on the last of the three points; it neither runs past the end nor starts again
  // at 0.
  EXPECT_EQ(ai.currentPoint, 2);
  EXPECT_FLOAT_EQ(human->Get<NavMeshAgent>()->speed, 0.0f);
  const glm::vec3 stoppedAt = human->transform().Position();
  // The walker counts as arrived within 0.75 metres of the point, and the extra 0.05 is tolerance.
  EXPECT_LE(FlatDistance(stoppedAt, points[2]), 0.75f + 0.05f);
  RunSeconds(2.0f);
  EXPECT_LT(FlatDistance(human->transform().Position(), stoppedAt), 0.05f);
  EXPECT_EQ(Status(*human), 2);
}

TEST_F(NPCBehaviourTest, ADeadEnemyStaysWhereItDiedWithItsAgentStopped) {
  Yard();
  Hunt hunt = MakeHunt({-10, 0, 0}, {10, 0, 0});
  Wake();
  RunSeconds(7.0f);
  NPCHealth& health = *hunt.zombie->Get<NPCHealth>();
  // Writing the health directly leaves out receivers and strikes, so the stop has to follow from
  // the health value alone.
  health.npc.currentHealth = 0.0f;
  RunSeconds(0.5f);  // the agent brakes to a halt
  const glm::vec3 diedAt = hunt.zombie->transform().Position();
  RunSeconds(3.0f);
  EXPECT_TRUE(hunt.zombie->Get<NavMeshAgent>()->isStopped);
  EXPECT_LT(FlatDistance(hunt.zombie->transform().Position(), diedAt), 0.01f);
}

TEST_F(NPCBehaviourTest, AnEnemyWithoutATargetStandsAndTheOthersStillMove) {
  Yard();
  LogCapture log;
  Entity* lost = Character("Lost", {-10, 0, 5}, true);
  Hunt hunt = MakeHunt({-10, 0, 0}, {10, 0, 0});
  Wake();
  RunSeconds(8.0f);
  int errors = 0;
  for (const LogCapture::Line& line : log.Lines()) errors += line.text == "Enemy required actual target object";
  // The message must appear once in some 480 frames, not once per frame.
  EXPECT_EQ(errors, 1);
  EXPECT_LT(FlatDistance(lost->transform().Position(), {-10, 0, 5}), 0.05f);
  EXPECT_GT(hunt.zombie->transform().Position().x, -9.0f);
}

// A character that neither hunts nor walks a path gets no agent and never moves.
TEST_F(NPCBehaviourTest, AStandingHumanHasNoAgent) {
  Entity* human = Character("Standing", {3, 0, 3}, false);
  human->Get<NPCAI>()->moveOnPath = false;
  Wake();
  RunSeconds(7.0f);
  // Waking did not add an agent, unlike for the enemies and the path walker, whose agents the
  // other tests read.
  EXPECT_EQ(human->Get<NavMeshAgent>(), nullptr);
  EXPECT_EQ(Status(*human), 2);
}

}  // namespace

namespace {

// Spawns a walker and its farmer on its first frame, the way the mission spawns its level.
class FirstFrameSpawner : public Component {
 public:
  // Stays null until Start has run, so the test must step the engine before reading it.
  Entity* zombie = nullptr;
  void Start() override {
    Entity* level = CreateEntity("Level");
    // The level is inactive while it is filled, so the zombie has its position and target before
    // anything on it wakes; activating it at the end wakes both characters together.
    level->SetActive(false);
    Entity* human = Instantiate(*Assets::Load<Prefab>("prefabs/characters/human_farmer.json"), level);
    zombie = Instantiate(*Assets::Load<Prefab>("prefabs/characters/zombie_walker.json"), level);
    zombie->transform().SetPosition({0, 0, 15});
    zombie->Get<NPCAI>()->actualTarget = human;
    level->SetActive(true);
  }
};

// The managers come first in the scene and the level's characters are spawned after their start.
TEST_F(NPCBehaviourTest, CharactersSpawnedOnTheFirstFrameAreDrivenAndHeard) {
  Yard();
  // The managers are created before the spawner, so they start while no character exists yet. They
  // must therefore pick up characters that arrive later, which the two lists of size 2 confirm.
  Entity* managers = Instantiate(*Assets::Load<Prefab>("prefabs/characters/character_managers.json"));
  auto* spawner = CreateEntity("Level")->Add<FirstFrameSpawner>();
  RunSeconds(8.0f);
  ASSERT_NE(spawner->zombie, nullptr);
  EXPECT_EQ(managers->Get<NPCAIManager>()->npcAi.size(), 2u);
  EXPECT_EQ(managers->Get<HumanSoundManager>()->npcHealth.size(), 2u);
  EXPECT_LT(spawner->zombie->transform().Position().z, 14.0f) << "the spawned zombie was never driven";
}

}  // namespace
