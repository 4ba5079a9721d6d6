#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"

// An entity template: one root entity node in the scene-file format, copied by
// `Instantiate` and by prefab instances in scene files.
class Prefab : public Asset {
 public:
  nlohmann::json root;
};

// Registers the prefab loader with the asset cache.
void RegisterPrefabLoader();
