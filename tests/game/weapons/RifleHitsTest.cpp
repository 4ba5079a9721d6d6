#include "RigFixture.h"
#include "engine/core/Time.h"
#include "game/characters/NPCHealth.h"
#include "game/economy/ChestBox.h"
#include "game/mission/GameManager.h"

namespace {

// A standing zombie 30 m in front of the rig's eye, with head and body colliders that
// take the rifle's damage one for one; `aimAt` is raised to eye height.
Json ZombieNode(const std::string& aimAt) {
  const float lift = aimAt == "head" ? 1.65f - 1.78f : 1.65f - 1.05f;
  return Json::parse(R"({"name": "Zombie", "tag": "Zombie", "position": [0, )" + std::to_string(lift) + R"(, -30],
    "components": [{"type": "NPCHealth", "npc": {"health": 100}}],
    "children": [
      {"name": "Body", "tag": "ZombieBody", "position": [0, 1.05, 0],
       "components": [{"type": "BoxCollider", "size": [0.6, 1.1, 0.35]}, {"type": "DamageEffector"}]},
      {"name": "Head", "tag": "ZombieHead", "position": [0, 1.78, 0],
       "components": [{"type": "SphereCollider", "radius": 0.16}, {"type": "DamageEffector"}]}]})");
}

class RifleHits : public RigFixture {
 protected:
  RifleHits() { SpawnRig(); }
  NPCHealth& PlaceZombie(const std::string& aimAt) {
    prefab.root = ZombieNode(aimAt);
    Entity* zombie = Instantiate(prefab);
    Run(1);
    return *zombie->Get<NPCHealth>();
  }
  void FireWithDamage(int damage) {
    WeaponIn(1).damage = damage;
    switcher().Fire();
    Run(1);
  }
  Prefab prefab;
};

struct Shot {
  const char* aimAt;
  int damage;
  float healthLeft;
  bool awarded;  // experience for a zombie taken down
};

TEST_F(RifleHits, HeadAndBodyShotsApplyTheirDamageInOrderAndAKillAwardsExperience) {
  const Shot shots[] = {
      {"head", 60, -20.0f, true},  // 60 as a headshot leaves 40, the full 60 again kills
      {"head", 100, 0.0f, true},   // the headshot call kills; the second call is refused
      {"body", 40, 40.0f, false},  // half, then the full damage
  };
  for (const Shot& shot : shots) {
    SCOPED_TRACE(testing::Message() << shot.damage << " to the " << shot.aimAt);
    const float experienceBefore = save.state.previousXP;
    const int rankBefore = save.state.currentRank;
    NPCHealth& zombie = PlaceZombie(shot.aimAt);
    FireWithDamage(shot.damage);
    EXPECT_FLOAT_EQ(zombie.npc.currentHealth, shot.healthLeft);
    EXPECT_EQ(save.state.previousXP != experienceBefore || save.state.currentRank != rankBefore, shot.awarded);
    EXPECT_TRUE(GameManager::Instance().isLevelCompeted);
    Destroy(&zombie.entity());
    GameManager::Instance().isLevelCompeted = false;
    Run(10);                // a kill completes the mission and freezes the world
    Time::SetTimeScale(1);  // the next case plays on
    Run(150);               // the bolt cycles and the recoil settles
  }
}

TEST_F(RifleHits, TheLastZombieIsLeftToTheBulletCameraAndItsShotStillCounts) {
  GameManager& mission = GameManager::Instance();
  mission.showActionCamera = true;
  mission.isLastEnemy = true;
  mission.Bullet = Assets::Load<Prefab>("prefabs/bullet/action_bullet.json");
  NPCHealth& zombie = PlaceZombie("head");
  FireWithDamage(60);
  EXPECT_TRUE(mission.isFired);
  EXPECT_TRUE(mission._isHeadshot);
  ASSERT_TRUE(mission.actionBullet);
  EXPECT_EQ(save.state.currentRank, 2);
  EXPECT_GT(zombie.npc.currentHealth, 0.0f) << "the rifle itself deals nothing to the last zombie";
}

TEST_F(RifleHits, AShotChestPays) {
  prefab.root = Json::parse(R"({"name": "Chest", "position": [0, 1.65, -20],
    "components": [{"type": "BoxCollider", "size": [0.8, 0.6, 0.5]},
                   {"type": "ChestBox", "minChestReward": 90, "maxChestReward": 90}]})");
  Instantiate(prefab);
  Run(1);
  FireWithDamage(100);
  EXPECT_EQ(save.state.cash, 90);
  EXPECT_EQ(save.state.secreteBoxReward, 90);
}

}  // namespace
