#include "engine/render/particles/ParticleSystemUpdater.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

void ParticleSystemUpdater::PostUpdate() {
  const float dt = Time::deltaTime();
  for (ParticleSystem* ps : ParticleSystem::Live()) ps->Simulate(dt);
}
