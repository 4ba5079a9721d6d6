// Every shipped level in its map's place: the enemies stand where the sniper on the deck can see
// them, within rifle range, and can walk to the human they hunt; the humans are in sight too.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/all/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/physics/Physics.h"
#include "game/all/GameTypes.h"
#include "game/characters/NPCAI.h"

namespace {

constexpr float kEyeHeight = 1.65f;
constexpr float kChestHeight = 1.2f;
constexpr float kNearest = 38.0f;
constexpr float kFarthest = 92.0f;

struct LevelCase {
  int map;
  int level;
};

std::string Describe(const LevelCase& c) { return "map" + std::to_string(c.map) + "_level" + std::to_string(c.level); }

class MissionLevelsTest : public ::testing::TestWithParam<LevelCase> {
 protected:
  static void SetUpTestSuite() {
    RegisterEngineTypes();
    RegisterGameTypes();
    AudioSystem::UseNullBackend();
  }
  MissionLevelsTest() { InstallEngineServices(engine); }

  Engine engine;
};

// The level geometry a ray from `eye` meets on its way to `point`, looking through characters
// (they move out of the way); empty when nothing stands between.
std::string Obstruction(const glm::vec3& eye, const glm::vec3& point) {
  const glm::vec3 toward = point - eye;
  const float distance = glm::length(toward);
  for (const RaycastHit& hit : Physics::RaycastAll(eye, toward / distance, distance)) {
    const Entity* e = hit.transform ? &hit.transform->entity() : nullptr;
    if (e && !e->GetInParent<NPCAI>()) return e->name;
  }
  return {};
}

TEST_P(MissionLevelsTest, EnemiesAreInSightInRangeAndCanReachTheirHuman) {
  const LevelCase c = GetParam();
  ASSERT_TRUE(SceneManager::LoadScene("preview_map" + std::to_string(c.map) + "_vantage"));
  auto prefab = Assets::Load<Prefab>("prefabs/levels/" + Describe(c) + ".json");
  ASSERT_TRUE(prefab);
  Entity* level = Instantiate(*prefab);
  ASSERT_TRUE(level);
  engine.Step(1.0f / 60.0f, false);  // colliders placed, characters started

  const Entity* spawn = level->FindChild("PlayerSpawn");
  ASSERT_TRUE(spawn);
  const glm::vec3 eye = spawn->transform().Position() + glm::vec3(0, kEyeHeight, 0);
  int enemies = 0, humans = 0;
  for (NPCAI* ai : FindObjectsOfType<NPCAI>()) {
    const Entity& who = ai->entity();
    const glm::vec3 feet = who.transform().Position();
    const glm::vec3 chest = feet + glm::vec3(0, kChestHeight, 0);
    const float range = glm::distance(eye, chest);
    EXPECT_GE(range, kNearest) << who.name;
    EXPECT_LE(range, kFarthest) << who.name;
    EXPECT_EQ(Obstruction(eye, chest), "") << who.name << " is hidden from the deck";
    if (!ai->IsEnemy()) {
      ++humans;
      continue;
    }
    ++enemies;
    Entity* target = ai->ActualTarget();
    ASSERT_TRUE(target) << who.name;
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath(feet, target->transform().Position(), path)) << who.name;
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete) << who.name << " cannot walk to " << target->name;
  }
  EXPECT_GE(humans, 1);
  EXPECT_GE(enemies, 3);
}

std::vector<LevelCase> EveryLevel() {
  std::vector<LevelCase> cases;
  for (int map = 0; map < 3; ++map) {
    for (int level = 0; level < 6; ++level) cases.push_back({map, level});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, MissionLevelsTest, ::testing::ValuesIn(EveryLevel()),
                         [](const auto& info) { return Describe(info.param); });

}  // namespace
