/*
 * Steps the registered particle systems by the frame's delta time and derives seeds from a
 * wrapping counter.
 */
#include "engine/render/particles/ParticleSystemUpdater.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

void ParticleSystemUpdater::PostUpdate() {
  const float dt = Time::deltaTime();
  for (ParticleSystem* ps : live_) ps->Simulate(dt);
}

void ParticleSystemUpdater::Remove(ParticleSystem& system) { std::erase(live_, &system); }

uint32_t ParticleSystemUpdater::FreshSeed() {
  // Setting the low bit keeps a seed from being zero.
  const uint32_t seed = seedCounter_ | 1u;
  seedCounter_ += 0x6d2b79f5u;
  return seed;
}
