#pragma once

#include "engine/core/Entity.h"

class ParticleSystem;

// Visits every particle system on `root` and below it, without allocating.
template <class F>
void ForEachParticleSystem(const Entity& root, F&& visit) {
  for (const auto& c : root.components()) {
    if (c->destroyQueued()) continue;
    if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) visit(*ps);
  }
  for (const Entity* child : root.children()) ForEachParticleSystem(*child, visit);
}
