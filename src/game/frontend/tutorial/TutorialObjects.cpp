#include "game/frontend/tutorial/TutorialObjects.h"

#include "engine/core/World.h"

std::vector<Entity*> TutorialObjects::Spawn(const Prefab& obj, int listCount) {
  std::vector<Entity*> copies;
  for (int i = 0; i < listCount; ++i) {
    if (Entity* copy = Instantiate(obj)) copies.push_back(copy);
  }
  return copies;
}
