/*
 * Runs a particle emitter on the CPU. Enabling it registers it with the updater, seeds its random
 * state and may start it; Simulate then ages the pool first and emits second. Emission turns
 * elapsed time into bursts and a steady rate, and EmitOne places each new particle in world space
 * through an origin and rotation that BeginEmission must have captured. Particles and their start
 * looks sit in two vectors with matching indices, so an insertion or removal in one has to be made
 * in the other.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/particles/ParticleHierarchy.h"
#include "engine/render/particles/ParticleSystemUpdater.h"

namespace {

constexpr float kStandardGravity = 9.81f;
constexpr int kMaxCyclesPerStep = 4;  // a huge step wraps a looping cycle at most this often

}  // namespace

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shape", &ParticleSystem::shape)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("seed", &ParticleSystem::seed)
      .Field("additive", &ParticleSystem::additive)
      .Field("texture", &ParticleSystem::texture)
      .Operation("Play", &ParticleSystem::PlayFromEvent)
      .Operation("Stop", &ParticleSystem::StopFromEvent);
}

const std::vector<ParticleSystem*>& ParticleSystem::Live() {
  return Engine::Current().System<ParticleSystemUpdater>().live();
}

void ParticleSystem::OnEnable() {
  auto& updater = Engine::Current().System<ParticleSystemUpdater>();
  updater.Add(*this);
  // A fixed seed is loaded again at each enabling, so the random sequence restarts from the same
  // point.
  rng_ = seed != 0 ? seed : updater.FreshSeed();
  ReservePool();
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  Engine::Current().System<ParticleSystemUpdater>().Remove(*this);
  // Only this system is stopped and emptied; its children are left as they are.
  StopSelf(true);
}

void ParticleSystem::PlayFromEvent() { Play(true); }
// Called as an operation, Stop reaches the children and lets live particles finish.
void ParticleSystem::StopFromEvent() { Stop(true, false); }

void ParticleSystem::Play(bool withChildren) {
  if (!withChildren) return PlaySelf();
  ForEachParticleSystem(entity(), [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  if (!withChildren) return StopSelf(clear);
  ForEachParticleSystem(entity(), [clear](ParticleSystem& ps) { ps.StopSelf(clear); });
}

void ParticleSystem::Clear(bool withChildren) {
  auto clear = [](ParticleSystem& ps) {
    ps.particles_.clear();
    ps.looks_.clear();
  };
  if (!withChildren) return clear(*this);
  ForEachParticleSystem(entity(), clear);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  auto alive = [](const ParticleSystem& ps) { return ps.playing_ || !ps.particles_.empty(); };
  if (!withChildren) return alive(*this);
  bool any = false;
  ForEachParticleSystem(entity(), [&](ParticleSystem& ps) { any = any || alive(ps); });
  return any;
}

void ParticleSystem::PlaySelf() {
  // A repeated Play during emission must not rewind the cycle. Once a non-looping cycle is done,
  // Play starts a new one even while old particles are alive, and keeps them.
  if (playing_ && !cycleDone_) return;
  // maxParticles may have been raised since OnEnable, so the pool is sized again before emission.
  ReservePool();
  playing_ = true;
  cycleDone_ = false;
  time_ = 0.0f;
  rateDebt_ = 0.0f;
}

void ParticleSystem::StopSelf(bool clear) {
  playing_ = false;
  cycleDone_ = false;
  if (clear) {
    particles_.clear();
    looks_.clear();
  }
}

void ParticleSystem::ReservePool() {
  // A negative maxParticles counts as zero, as in EmitOne; converted directly to size_t it would
  // become a huge number.
  const size_t capacity = static_cast<size_t>(std::max(maxParticles, 0));
  particles_.reserve(capacity);
  looks_.reserve(capacity);
}

void ParticleSystem::Emit(int count) {
  // The origin, rotation and birth values may be left from an earlier step, so they are refreshed
  // even for a single particle.
  BeginEmission();
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::BeginEmission() {
  const WorldPlacement world = transform().World();
  emitOrigin_ = world.position;
  emitRotation_ = glm::mat3_cast(world.rotation);
  birthSize_ = sizeOverLifetime.Evaluate(0.0f);
  birthColor_ = colorOverLifetime.Evaluate(0.0f);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // Ageing comes before emission so that new particles are first seen at age 0, at their start
  // position, and not already moved by dt.
  AgeParticles(dt);
  if (isEmitting()) {
    BeginEmission();
    AdvanceEmission(dt);
  }
  // The end of a non-looping cycle stops emission, but playing_ holds until the pool is empty.
  if (playing_ && cycleDone_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::AgeParticles(float dt) {
  const glm::vec3 gravity(0.0f, -kStandardGravity * gravityModifier * dt, 0.0f);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, which avoids shifting the rest but changes their order.
      // The index stays put so that the moved particle is aged in this pass too; looks_ gets the
      // same move to stay aligned.
      particles_[i] = particles_.back();
      particles_.pop_back();
      looks_[i] = looks_.back();
      looks_.pop_back();
      continue;
    }
    // Velocity is updated before position, so this step's gravity already affects the move.
    p.velocity += gravity;
    p.position += p.velocity * dt;
    const float t = p.age / p.lifetime;
    // Size and colour are computed from the stored start look, not from the last frame's values,
    // so the curve factors don't pile up.
    p.size = looks_[i].size * sizeOverLifetime.Evaluate(t);
    p.color = looks_[i].color * colorOverLifetime.Evaluate(t);
    ++i;
  }
}

void ParticleSystem::AdvanceEmission(float dt) {
  const float cycle = std::max(duration, 1e-3f);
  float remaining = dt;
  // Each pass covers the time up to the cycle's end at most. With a looping duration of 1 and dt
  // of 10, five passes use 5 seconds and the rest is dropped, which bounds the work after a long
  // stall.
  for (int wraps = 0; remaining > 0.0f && wraps <= kMaxCyclesPerStep; ++wraps) {
    const float step = std::min(remaining, cycle - time_);
    EmitBursts(time_, time_ + step);
    rateDebt_ += rateOverTime * step;
    time_ += step;
    remaining -= step;
    if (time_ < cycle) break;
    if (!looping) {
      time_ = cycle;
      cycleDone_ = true;
      break;
    }
    time_ = 0.0f;
  }
  // The fraction is carried over so that low rates still emit. At 50 per second and steps of
  // 0.016, the debt goes 0.8, then 1.6: no particle, then one, with 0.6 left.
  const int due = static_cast<int>(rateDebt_);
  rateDebt_ -= static_cast<float>(due);
  for (int i = 0; i < due; ++i) EmitOne();
}

void ParticleSystem::EmitBursts(float from, float to) {
  for (const ParticleBurst& burst : bursts) {
    // The range is half-open so that a burst on a boundary fires once: with steps 0 to 0.5 and 0.5
    // to 1, a burst at 0.5 belongs to the second.
    if (burst.time >= from && burst.time < to) {
      for (int i = 0; i < burst.count; ++i) EmitOne();
    }
  }
}

float ParticleSystem::Random01() {
  // The state must not be zero: these shifts would keep it zero, and RandomDirection would redraw
  // forever.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result can be 0 but never 1.
  return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

// Uniform on the unit sphere without trigonometry (Marsaglia): a point drawn uniformly in
// the unit disc maps onto the sphere; about one draw in five falls outside and is redrawn.
glm::vec3 ParticleSystem::RandomDirection() {
  float x, y, s;
  do {
    x = 2.0f * Random01() - 1.0f;
    y = 2.0f * Random01() - 1.0f;
    s = x * x + y * y;
  } while (s >= 1.0f);
  // For x = 0.6 and y = 0, s is 0.36 and scale 1.6, giving (0.96, 0, 0.28), which has length 1.
  const float scale = 2.0f * std::sqrt(1.0f - s);
  return {x * scale, y * scale, 1.0f - 2.0f * s};
}

void ParticleSystem::SampleShape(glm::vec3& position, glm::vec3& direction) {
  switch (shape.type) {
    case ParticleShapeType::Point:
      position = glm::vec3(0.0f);
      direction = RandomDirection();
      return;
    case ParticleShapeType::Sphere: {
      direction = RandomDirection();
      // Uniform in the ball: the radius fraction's cube is uniform, and the largest of
      // three uniform draws has exactly that law, for less than a cube root costs.
      const float fraction = std::max({Random01(), Random01(), Random01()});
      position = direction * (shape.radius * fraction);
      return;
    }
    case ParticleShapeType::Cone: {
      const float spread = glm::radians(std::clamp(shape.angle, 0.0f, 90.0f));
      // Drawing the cosine evenly, not the angle, spreads directions evenly over the cap; even
      // angles would crowd the axis. The cone opens along local -Z.
      const float cosTheta = 1.0f - Random01() * (1.0f - std::cos(spread));
      const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
      const float phi = glm::two_pi<float>() * Random01();
      direction = {sinTheta * std::cos(phi), sinTheta * std::sin(phi), -cosTheta};
      // The square root makes the disc evenly filled: a draw of 0.25 gives half the radius, which
      // encloses a quarter of the area.
      const float r = shape.radius * std::sqrt(Random01());
      const float psi = glm::two_pi<float>() * Random01();
      position = {r * std::cos(psi), r * std::sin(psi), 0.0f};
      return;
    }
  }
}

void ParticleSystem::EmitOne() {
  // A full pool drops the particle before any random draw, so the sequence doesn't advance for it.
  if (particles_.size() >= static_cast<size_t>(std::max(maxParticles, 0))) return;
  glm::vec3 localPosition;
  glm::vec3 localDirection;
  SampleShape(localPosition, localDirection);
  // The order of the draws, from shape to colour, size, speed and lifetime, decides what a given
  // seed produces; reordering them changes every seeded effect.
  StartLook look{startColor.Lerp(Random01()), startSize.Lerp(Random01())};
  Particle p;
  p.position = emitOrigin_ + emitRotation_ * localPosition;
  p.velocity = emitRotation_ * localDirection * startSpeed.Lerp(Random01());
  // The lower bound keeps AgeParticles from dividing by zero.
  p.lifetime = std::max(startLifetime.Lerp(Random01()), 1e-3f);
  p.age = 0.0f;
  p.size = look.size * birthSize_;
  p.color = look.color * birthColor_;
  particles_.push_back(p);
  looks_.push_back(look);
}
