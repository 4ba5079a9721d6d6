/*
 * Puts the particle component types into the type registry through a single call.
 */
#include "engine/render/particles/ParticleTypes.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/particles/DestroyAfterPlaying.h"

void RegisterParticleTypes() {
  TypeRegistry::Get().Register<ParticleSystem>();
  TypeRegistry::Get().Register<DestroyAfterPlaying>();
}
