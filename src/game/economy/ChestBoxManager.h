#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Prefab.h"
#include "engine/core/Reflection.h"

// Places one copy of the reward chest at a spot drawn from its own entity's children.
class ChestBoxManager : public Component {
 public:
  std::shared_ptr<Prefab> chestBox;
  std::vector<glm::vec3> spawnPoints;  // filled on the first frame
  int32_t currentSpawnPoint = 0;

  static void Reflect(TypeBuilder<ChestBoxManager>& t);
  void Start() override;
};
