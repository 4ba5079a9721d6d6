#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/particles/ParticleModules.h"

class Texture;

// One live particle, in world space; what the renderer draws.
struct Particle {
  glm::vec3 position;
  glm::vec3 velocity;
  float size;
  glm::vec4 color;
  float age;
  float lifetime;
};

// A particle emitter: bursts and a steady rate over its duration, particles
// started from a shape with random lifetime, speed, size and colour, then aged
// with gravity and size/colour over their life. Particles live in a pool sized
// by maxParticles, so steady-state simulation does not allocate.
class ParticleSystem : public Component {
 public:
  // Emission over one cycle of `duration` seconds.
  float duration = 1.0f;
  bool looping = false;
  bool playOnAwake = true;
  int maxParticles = 200;
  float rateOverTime = 0.0f;  // particles per second
  std::vector<ParticleBurst> bursts;
  ParticleShape shape;

  // Initial state of each particle.
  FloatRange startLifetime{1.0f, 1.0f};
  FloatRange startSpeed{1.0f, 1.0f};
  FloatRange startSize{0.1f, 0.1f};
  ColorRange startColor;

  // Change over each particle's life (t = age / lifetime).
  float gravityModifier = 0.0f;
  FloatCurve sizeOverLifetime;    // multiplies the start size; empty: constant
  ColorGradient colorOverLifetime;  // multiplies the start colour; empty: white
  uint32_t seed = 0;              // 0: a different sequence per system

  // Drawing.
  bool additive = false;
  std::shared_ptr<Texture> texture;

  static void Reflect(TypeBuilder<ParticleSystem>& t);

  // Starts (or restarts a stopped) emission; with children, every particle
  // system below this entity too.
  void Play(bool withChildren = true);
  // Stops emitting; live particles finish their life unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Emits `count` particles now, whether playing or not.
  void Emit(int count);

  // Emitting, or still showing particles from the last emission.
  bool isPlaying() const { return playing_ || !particles_.empty(); }
  bool isEmitting() const { return playing_; }
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Every enabled particle system of the current engine, in enable order.
  static const std::vector<ParticleSystem*>& Live();

  // Advances emission and particles by `dt` scaled seconds (the updater calls it).
  void Simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct ParticleStart {
    glm::vec4 color;
    float size;
  };
  void EmitOne();
  void AdvanceEmission(float dt);
  void AgeParticles(float dt);
  void Reserve();
  void PlaySelf();
  void StopSelf(bool clear);
  float Random01();

  std::vector<Particle> particles_;
  std::vector<ParticleStart> starts_;
  bool playing_ = false;
  float time_ = 0.0f;
  float emitDebt_ = 0.0f;
  int nextBurst_ = 0;
  uint32_t rng_ = 0;
};
