#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"
#include "engine/render/particles/ParticleModules.h"

// One live particle, in world space; what the renderer draws.
struct Particle {
  glm::vec3 position;
  glm::vec3 velocity;
  float size;
  glm::vec4 color;
  float age;
  float lifetime;
};

// A particle emitter: bursts and a steady rate over each cycle of `duration`,
// particles started from a shape with random lifetime, speed, size and colour,
// then aged with gravity and size/colour over their life, in world space.
// Particles live in a pool of maxParticles, so simulation does not allocate.
class ParticleSystem : public Component {
 public:
  // Emission.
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
  float gravityModifier = 0.0f;     // times the standard 9.81 m/s² downwards
  FloatCurve sizeOverLifetime;      // multiplies the start size; empty: constant
  ColorGradient colorOverLifetime;  // multiplies the start colour; empty: unchanged
  uint32_t seed = 0;                // 0: a different random sequence per system

  // Drawing: alpha-blended or additive, with an optional texture.
  bool additive = false;
  std::shared_ptr<Texture> texture;

  static void Reflect(TypeBuilder<ParticleSystem>& t);

  // Starts emission from the beginning of a cycle (no change while already
  // emitting); with children, every particle system below this entity too.
  void Play(bool withChildren = true);
  // Stops emitting; the live particles finish their life unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Emits `count` particles now, whether playing or not.
  void Emit(int count);

  // Playing: from Play until Stop, or until a non-looping cycle has ended and
  // its last particle died.
  bool isPlaying() const { return playing_; }
  // Within a cycle and producing particles.
  bool isEmitting() const { return playing_ && !cycleDone_; }
  // Playing or still showing particles; with children, any system below too.
  bool IsAlive(bool withChildren = true) const;
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Every enabled particle system of the current engine, in the order they were enabled.
  static const std::vector<ParticleSystem*>& Live();

  // Advances emission and particles by `dt` scaled seconds (ParticleSystemUpdater calls it).
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct StartLook {
    glm::vec4 color;
    float size;
  };
  void PlayFromEvent();
  void StopFromEvent();
  void PlaySelf();
  void StopSelf(bool clear);
  void ReservePool();
  void BeginEmission();
  void AgeParticles(float dt);
  void AdvanceEmission(float dt);
  void EmitBursts(float from, float to);
  void EmitOne();
  void SampleShape(glm::vec3& position, glm::vec3& direction);
  glm::vec3 RandomDirection();
  float Random01();

  std::vector<Particle> particles_;
  std::vector<StartLook> looks_;  // parallel to particles_
  bool playing_ = false;
  bool cycleDone_ = false;
  float time_ = 0.0f;
  float rateDebt_ = 0.0f;
  uint32_t rng_ = 0;
  glm::vec3 emitOrigin_{0.0f};
  glm::mat3 emitRotation_{1.0f};  // as a matrix: a burst turns each particle's start with it
  // The lifetime curves at age 0, shared by every particle emitted in one step.
  float birthSize_ = 1.0f;
  glm::vec4 birthColor_{1.0f};
};
