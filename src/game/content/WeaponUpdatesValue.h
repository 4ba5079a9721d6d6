#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Reflection.h"

// One row of authored upgrade steps.
struct UpdateValues {
  int32_t powerUpdate = 0;
  float zoomUpdate = 0.0f;
  int32_t stabilityUpdate = 0;
  int32_t capacityUpdate = 0;

  static void Reflect(TypeBuilder<UpdateValues>& t);
};

// Authoring table of upgrade steps kept with the catalogue; the game does not read it.
class WeaponUpdatesValue : public Asset {
 public:
  std::vector<UpdateValues> updateValues;

  static void Reflect(TypeBuilder<WeaponUpdatesValue>& t);
};
