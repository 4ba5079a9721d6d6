#pragma once

#include "engine/core/EngineSystem.h"

// Steps every live particle system on scaled time, after Update and routines
// (so effects started this frame show their first particles this frame).
class ParticleSystemUpdater : public EngineSystem {
 public:
  void PostUpdate() override;
};
