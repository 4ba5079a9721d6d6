/*
 * Flies a BulletHandler bullet through an Engine in steps of 1/60 s and checks how the remaining
 * distance picks a stage, how the stage drives the Time scale and fixed step, and how the flight
 * ends: on arrival, by life time or for lack of stages. Stage writes one JSON entry, BulletNode
 * wraps the entries into a bullet, Launch spawns and fires it, and Run advances frames. The frame
 * length is real time, so a count of frames turns into game time only after multiplying by the
 * current time scale.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/all/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/NPCHealth.h"
#include "game/mission/BulletHandler.h"
#include "game/mission/BulletTypes.h"
#include "game/mission/GameManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A bullet with four stages whose time scales tell them apart; easing rates high
// enough that every eased value reaches its target within the frame.
Json BulletNode(const std::string& stages, const std::string& extraFields = "") {
  // extraFields lands behind the stage list inside the same object, so it must begin with a comma.
  // It may name a default such as LifeTime again; the tests that do so rely on the later value
  // winning.
  return Json::parse(R"({"name": "Bullet", "active": false, "components": [
      {"type": "BulletHandler", "SpeedIntervals": [40, 80], "MinHitDistance": 1, "LifeTime": 5,
       "DestroyDelay": 0.01, "BulletMoveLerpSpeed": 1000, "BulletMesh": {"ref": "bullet/Mesh"},
       "HitEffect": {"ref": "bullet/Hit"}, "ClsTimeScales": )" +
                     stages + extraFields + R"(}],
      "id": "bullet", "children": [{"name": "Mesh"}, {"name": "Hit"}]})");
}

// std::to_string writes six decimals, so 0.25f becomes 0.250000; a value under a millionth would
// reach the bullet as zero.
std::string Stage(float timeScale, float factor, float speed) {
  return R"({"TargetTimeScale": )" + std::to_string(timeScale) + R"(, "FixedDeltaTimeFactor": )" +
         std::to_string(factor) + R"(, "TimeLerpSpeed": 1000, "BulletMoveSpeed": )" + std::to_string(speed) + "}";
}

// The order is launch, first mark, second mark, arrival. The third entry alone has a factor of
// 0.01, which lets the fixed step check notice a factor that does not change with its stage.
const std::string kFourStages = "[" + Stage(0.5f, 0.02f, 60) + "," + Stage(0.25f, 0.02f, 60) + "," +
                                Stage(0.1f, 0.01f, 60) + "," + Stage(0.05f, 0.02f, 0) + "]";

class BulletFlight : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterEngineTypes();
    RegisterBulletTypes();
    RegisterCharacterTypes();
    AudioSystem::UseNullBackend();
  }
  BulletFlight() { InstallEngineServices(engine); }

  // Spawns the bullet at the origin facing `target` and launches it there.
  BulletHandler& Launch(const Json& node, glm::vec3 target, Entity* targetObject = nullptr) {
    // The one prefab is reused and loses its previous root here, so a test that needs another
    // entity from it must instantiate that entity before launching.
    prefab->root = node;
    Entity* bullet = Instantiate(*prefab, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The bullet flies the way it faces, not toward the hit point by itself, so without this turn
    // it could miss its target and never arrive.
    bullet->transform().LookAt(target);
    BulletHandler* handler = bullet->Get<BulletHandler>();
    handler->FncFireActionBullet(target, targetObject, targetObject != nullptr);
    return *handler;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame, false);
  }

  Engine engine;
  LogCapture log;
  std::shared_ptr<Prefab> prefab = std::make_shared<Prefab>();
};

// Holds for a 50 m shot with kFourStages only: 30 and 10 are its marks and 1 is MinHitDistance.
// The smallest bound is tested first, so 8 m left gives 0.1 rather than 0.25.
float ExpectedTimeScale(float remaining) {
  if (remaining <= 1.0f) return 0.05f;
  if (remaining <= 10.0f) return 0.1f;
  if (remaining <= 30.0f) return 0.25f;
  return 0.5f;
}

TEST_F(BulletFlight, StagesFollowTheRemainingDistanceAndDriveTheWorldClock) {
  BulletHandler& bullet = Launch(BulletNode(kFourStages), {0.0f, 0.0f, -50.0f});
  EXPECT_FLOAT_EQ(bullet.startDistance, 50.0f);
  // SpeedIntervals are percentages of the start distance already flown: 40 % of 50 m leaves 30, 80
  // % leaves 10.
  EXPECT_FLOAT_EQ(bullet.distanceRemainPoint1, 30.0f);
  EXPECT_FLOAT_EQ(bullet.distanceRemainPoint2, 10.0f);
  EXPECT_TRUE(bullet.entity().activeSelf());
  EXPECT_FALSE(bullet.HitEffect->activeSelf());

  std::vector<float> scalesSeen;
  // timeScaleId counts the stages applied and reaches 4 on arrival; the frame cap turns a bullet
  // that never arrives into a failure instead of an endless loop.
  for (int frame = 0; frame < 400 && bullet.timeScaleId < 4; ++frame) {
    Run(1);
    SCOPED_TRACE(testing::Message() << "frame " << frame << ", " << bullet.currentDistance << " m left");
    ASSERT_FLOAT_EQ(bullet.targetTimeScale, ExpectedTimeScale(bullet.currentDistance));
    ASSERT_FLOAT_EQ(Time::timeScale(), bullet.targetTimeScale);
    // In the third stage, for example, 0.01 * 0.1 gives a fixed step of 0.001 s.
    ASSERT_FLOAT_EQ(Time::fixedDeltaTime(), bullet.targetFixedDeltaTimeFactor * Time::timeScale());
    // Recording changes only means a stage that came back later would show up as an extra entry.
    if (scalesSeen.empty() || scalesSeen.back() != bullet.targetTimeScale) scalesSeen.push_back(bullet.targetTimeScale);
  }
  EXPECT_EQ(scalesSeen, (std::vector<float>{0.5f, 0.25f, 0.1f, 0.05f}));
  EXPECT_FALSE(bullet.BulletMesh->activeSelf());
  EXPECT_TRUE(bullet.HitEffect->activeSelf());
}

TEST_F(BulletFlight, ArrivalEndsTheFlightFrozenAfterTheDestroyDelay) {
  BulletHandler& bullet = Launch(BulletNode(kFourStages), {0.0f, 0.0f, -12.0f});
  // The Ref turns false once the entity is destroyed, while the plain reference would dangle. The
  // loop below therefore asks the Ref before it reads the bullet.
  const Ref<Entity> entity(&bullet.entity());
  while (entity && bullet.timeScaleId < 4) Run(1);
  Run(8);  // 0.13 s of real time is under 0.01 s of game time at 0.05
  ASSERT_TRUE(entity);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
  // Fourteen frames in all are 0.233 s of real time, or 0.0117 s of game time at 0.05, just past
  // the delay.
  Run(6);
  EXPECT_FALSE(entity);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);  // the normal step, not the slow-motion one
}

TEST_F(BulletFlight, ArrivalDealsTheKillingBlowTimesTheReceiversMultiplierOnce) {
  prefab->root = Json::parse(R"({"name": "Zombie", "tag": "Zombie",
    "components": [{"type": "NPCHealth", "npc": {"health": 120}}],
    "children": [{"name": "Head", "tag": "ZombieHead", "components": [{"type": "DamageEffector", "damageMultiplyer": 1.5}]}]})");
  Entity* zombie = Instantiate(*prefab, glm::vec3(0.0f, 0.0f, -6.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Set by hand so that the false read after the hit shows the arrival cleared it.
  GameManager::Instance().isLastEnemy = true;
  BulletHandler& bullet = Launch(BulletNode(kFourStages), {0.0f, 0.0f, -6.0f}, zombie->FindChild("Head"));
  while (bullet.timeScaleId < 4) Run(1);
  // The loss of 150 is a blow of 100 times the head's 1.5, taken from the 120 held by the parent;
  // a second blow would leave -180.
  EXPECT_FLOAT_EQ(zombie->Get<NPCHealth>()->npc.currentHealth, -30.0f);
  EXPECT_FALSE(GameManager::Instance().isLastEnemy);
  Run(3);  // still within reach: the blow repeats and is refused by the dead
  EXPECT_FLOAT_EQ(zombie->Get<NPCHealth>()->npc.currentHealth, -30.0f);
}

TEST_F(BulletFlight, ABulletThatPassesBothMarksInOneFrameAppliesStageTwoTwiceAndStillArrives) {
  // At scale 1 a speed of 2400 covers 40 m in one frame, which leaves 10 of the 50 m while the
  // marks lie at 30 and 10. The title counts stages from zero: stage two is the third entry, and
  // 0.77 marks the second entry, which must be skipped.
  const std::string stages = "[" + Stage(1.0f, 0.02f, 2400) + "," + Stage(0.77f, 0.02f, 60) + "," +
                             Stage(1.0f, 0.02f, 60) + "," + Stage(1.0f, 0.02f, 0) + "]";
  BulletHandler& bullet = Launch(BulletNode(stages), {0.0f, 0.0f, -50.0f});
  std::vector<int> counted;
  for (int frame = 0; frame < 60 && bullet.timeScaleId < 4; ++frame) {
    Run(1);
    EXPECT_NE(bullet.targetTimeScale, 0.77f) << "frame " << frame;
    if (counted.empty() || counted.back() != bullet.timeScaleId) counted.push_back(bullet.timeScaleId);
  }
  EXPECT_EQ(counted, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(bullet.HitEffect->activeSelf());
}

TEST_F(BulletFlight, StoppingOnHitEasesTheSpeedToZeroWhileTheEffectPlays) {
  // Arrival keeps a speed of 60 here, so only CameraStopBulletFollowOnHit can bring the target
  // speed to zero. The longer DestroyDelay keeps the bullet alive for the checks, since one frame
  // at scale 1 already exceeds 0.01 s.
  const std::string stages = "[" + Stage(1.0f, 0.02f, 60) + "," + Stage(1.0f, 0.02f, 60) + "," +
                             Stage(1.0f, 0.02f, 60) + "," + Stage(1.0f, 0.02f, 60) + "]";
  BulletHandler& bullet =
      Launch(BulletNode(stages, R"(, "CameraStopBulletFollowOnHit": true, "DestroyDelay": 1)"), {0.0f, 0.0f, -5.0f});
  while (bullet.timeScaleId < 4) Run(1);
  EXPECT_FLOAT_EQ(bullet.targetBulletMoveSpeed, 0.0f);
  Run(1);
  EXPECT_FLOAT_EQ(bullet.bulletMoveSpeed, 0.0f);
}

TEST_F(BulletFlight, ABulletThatNeverArrivesGoesAfterItsLifeTimeLeavingTheTimeScale) {
  BulletHandler& bullet = Launch(BulletNode(kFourStages, R"(, "LifeTime": 1)"), {0.0f, 0.0f, -50.0f});
  // The hit point stays where it was, so the distance only grows, no mark is reached and the
  // launch stage's 0.5 remains in force.
  bullet.transform().LookAt({0.0f, 0.0f, 50.0f});  // flying away from its hit point
  const Ref<Entity> entity(&bullet.entity());
  Run(115);  // 1.92 s of real time at 0.5: 0.96 s of game time
  ASSERT_TRUE(entity);
  // 125 frames are 2.08 s of real time and 1.04 s of game time, past the life time of 1.
  Run(10);
  EXPECT_FALSE(entity);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(BulletFlight, TooFewStagesIsReportedAndEndsTheFlightWhenTheyRunOut) {
  const std::string stages = "[" + Stage(0.5f, 0.02f, 60) + "," + Stage(0.25f, 0.02f, 60) + "]";
  const Ref<Entity> bullet(&Launch(BulletNode(stages), {0.0f, 0.0f, -3.0f}).entity());
  // Two seconds of real time at a scale of 0.5 or less stay far below the default LifeTime of 5,
  // so expiry cannot be what removes the bullet.
  Run(120);
  EXPECT_TRUE(
      log.Contains("BulletHandler: ClsTimeScales needs a stage for launch, both marks and arrival (4), found 2"));
  EXPECT_FALSE(bullet);
}

}  // namespace
