#pragma once

// Registers the particle components (ParticleSystem, DestroyAfterPlaying).
void RegisterParticleTypes();
