#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"

class ParticleSystem;

// Keeps this engine's enabled particle systems and steps them on scaled time,
// after Update and routines (so effects started this frame show their first
// particles this frame). Also hands out the seeds of systems that ask for a
// fresh random sequence, the same series in every engine.
class ParticleSystemUpdater : public EngineSystem {
 public:
  void PostUpdate() override;

  void Add(ParticleSystem& system) { live_.push_back(&system); }
  void Remove(ParticleSystem& system);
  // Enabled particle systems, in the order they were enabled.
  const std::vector<ParticleSystem*>& live() const { return live_; }
  uint32_t FreshSeed();

 private:
  std::vector<ParticleSystem*> live_;
  uint32_t seedCounter_ = 0x9e3779b9u;
};
