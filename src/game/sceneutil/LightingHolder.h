#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Prefab.h"
#include "kits/lighting/LightingSnapshot.h"

// The lighting holder a spawned copy of `prefab` carries, on its root or below; null,
// with a log line, when it has none.
LightingSnapshot* HolderOf(Entity& copy, const Prefab& prefab);
