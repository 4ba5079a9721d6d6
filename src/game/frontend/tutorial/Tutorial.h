#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Prefab.h"
#include "engine/core/Reflection.h"
#include "game/characters/NPCAI.h"

// Marks every enemy of the scene with a copy of an indicator that hangs above it and
// moves with it. Held by TutorialManager, which the scene configures.
struct Tutorial {
  std::shared_ptr<Prefab> indicator;  // none: no markers
  glm::vec3 indicatorOffset{0.0f, 5.0f, 0.0f};

  static void Reflect(TypeBuilder<Tutorial>& t);

  // Both steps, in order.
  void InitTutorial();
  // Every character of the scene, and the entities of the enemies among them in that order.
  void GrabNPCs();
  // One marker per enemy found, a child of it at its position plus the offset.
  void InstantiateIndicators();

  const std::vector<Ref<NPCAI>>& npcs() const { return npcAi_; }
  const std::vector<Ref<Entity>>& targets() const { return targetObjects_; }

 private:
  std::vector<Ref<NPCAI>> npcAi_;
  std::vector<Ref<Entity>> targetObjects_;
};
