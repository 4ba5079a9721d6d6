#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Reflection.h"

// Ties one map to its two menu panels; the level selection holds one per map, in
// map order. The i-th child button of `buttonPanel` stands for level i.
struct MapButtonsClass {
  Ref<Entity> parentPanel;
  Ref<Entity> buttonPanel;

  static void Reflect(TypeBuilder<MapButtonsClass>& t);
};
