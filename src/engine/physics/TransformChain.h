#pragma once

#include <cstdint>

#include "engine/core/Entity.h"

// A value that changes whenever the entity's transform or an ancestor's changes,
// or the entity moves under another parent: the change stamps of the chain, mixed.
inline uint64_t TransformChainStamp(const Entity& entity) {
  uint64_t mixed = 0xcbf29ce484222325ull;
  for (const Entity* e = &entity; e; e = e->parent()) {
    mixed ^= e->transform().changeStamp();
    mixed *= 0x100000001b3ull;
  }
  return mixed;
}

// Starts loading what TransformChainStamp reads of an entity: its transform's stamp and
// its parent.
inline void PrefetchChainLink(const Entity* entity) {
  if (entity) entity->LoadAhead();
}
