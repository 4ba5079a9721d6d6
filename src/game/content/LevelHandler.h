#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Reflection.h"

// Marks a level's spawn point in an authoring scene; listed by MapCopier.
class LevelHandler : public Component {
 public:
  Ref<Entity> PlayerSpawnPoint;

  static void Reflect(TypeBuilder<LevelHandler>& t);
};
