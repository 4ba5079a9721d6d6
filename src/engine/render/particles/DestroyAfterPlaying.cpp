/*
 * Polls the subtree's particle systems and destroys the entity when none is alive, provided one
 * was seen alive on an earlier update.
 */
#include "engine/render/particles/DestroyAfterPlaying.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/particles/ParticleHierarchy.h"

void DestroyAfterPlaying::LateUpdate() {
  bool alive = false;
  ForEachParticleSystem(entity(), [&](ParticleSystem& ps) { alive = alive || ps.IsAlive(false); });
  if (alive) {
    seenAlive_ = true;
  } else if (seenAlive_) {
    Destroy(&entity());
  }
}
