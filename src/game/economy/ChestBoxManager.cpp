/*
 * Collects the positions of its child entities, picks one at random and creates the chest there,
 * slightly raised.
 */
#include "game/economy/ChestBoxManager.h"

#include "engine/core/World.h"
#include "platform/random/Random.h"

namespace {
constexpr float kRaise = 0.25f;  // the chest sits a little above its spot
}  // namespace

void ChestBoxManager::Reflect(TypeBuilder<ChestBoxManager>& t) {
  t.Field("chestBox", &ChestBoxManager::chestBox)
      .Field("spawnPoints", &ChestBoxManager::spawnPoints)
      .Field("currentSpawnPoint", &ChestBoxManager::currentSpawnPoint);
}

void ChestBoxManager::Start() {
  // Whatever the field held before is dropped; the children are the only source of spots.
  spawnPoints.clear();
  for (const Entity* child : entity().children()) spawnPoints.push_back(child->transform().Position());
  // The upper bound is exclusive, so four children give an index from 0 to 3.
  currentSpawnPoint = platform::DefaultRandom().Range(0, static_cast<int32_t>(spawnPoints.size()));
  if (spawnPoints.empty() || !chestBox) return;
  const glm::vec3 spot = spawnPoints[currentSpawnPoint] + glm::vec3(0.0f, kRaise, 0.0f);
  // This quaternion, with w first, is the identity: the chest is placed unrotated.
  Instantiate(*chestBox, spot, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
