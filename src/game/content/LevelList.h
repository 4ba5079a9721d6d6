#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflection.h"

// Authoring types kept with the catalogue; the game reads none of them.
// `playerSpawnPosition` is a child path inside `levelsPrefabs`, as in Level.
struct LevelObject {
  std::shared_ptr<Prefab> levelsPrefabs;
  std::string playerSpawnPosition;

  static void Reflect(TypeBuilder<LevelObject>& t);
};

class LevelList : public Asset {
 public:
  std::vector<LevelObject> levelObject;

  static void Reflect(TypeBuilder<LevelList>& t);
};

class LevelBehavior : public Component {
 public:
  static void Reflect(TypeBuilder<LevelBehavior>&) {}
};
