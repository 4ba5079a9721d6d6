#pragma once

#include <string>

#include "engine/core/Scene.h"

// Builds prefabs into a scratch scene, running no hook, to check them the way
// scene loading would and to look inside the copy. Needs a current Engine.
class PrefabProbe {
 public:
  PrefabProbe();
  // The root of a fresh copy of the prefab; throws ContentError when it is bad.
  Entity& Build(const std::string& prefabPath);

 private:
  Scene scratch_;
};
