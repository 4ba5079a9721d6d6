#pragma once

#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Reflection.h"
#include "game/core/Singleton.h"

// The scene's spawner of the tutorial's marker copies.
class TutorialObjects : public Singleton<TutorialObjects> {
 public:
  static void Reflect(TypeBuilder<TutorialObjects>&) {}

  // `listCount` new copies of `obj`, each placed as the template is authored.
  std::vector<Entity*> Spawn(const Prefab& obj, int listCount);
};
