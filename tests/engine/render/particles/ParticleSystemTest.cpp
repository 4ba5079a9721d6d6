/*
 * Tests how particle systems emit, age, move, stop and get removed, by stepping a real engine and
 * reading the particles back. Emitter builds a configured system and Run advances it in fixed
 * steps, so expected counts follow from rate, burst times and elapsed time. A particle from a
 * burst at time 0 still has age 0 after the first step, which several timings rely on. The last
 * tests read settings from prefab JSON, good and bad.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/particles/DestroyAfterPlaying.h"
#include "engine/render/particles/ParticleTypes.h"

namespace {

class Particles : public ::testing::Test {
 protected:
  Particles() { RegisterParticleTypes(); }

  // A system configured before it is enabled, as a scene or prefab load does.
  ParticleSystem* Emitter(const std::function<void(ParticleSystem&)>& configure, Entity* parent = nullptr) {
    Entity* e = CreateEntity("emitter", parent);
    // The entity is switched off while fields are set: enabling it is what starts a playOnAwake
    // system, which must see the finished settings.
    e->SetActive(false);
    auto* ps = e->Add<ParticleSystem>();
    ps->seed = 7;
    // Ten seconds outlasts the runs below, so counts only drop in tests that set a shorter life or
    // clear the system.
    ps->startLifetime = {10.0f, 10.0f};
    configure(*ps);
    e->SetActive(true);
    return ps;
  }

  void Run(float seconds, float dt = 0.1f) {
    // The 1e-4 slack absorbs rounding in the summed t: Run(0.3f) stops after t = 0, 0.1 and 0.2
    // instead of risking a fourth step.
    for (float t = 0; t < seconds - 1e-4f; t += dt) engine.Step(dt);
  }

  Engine engine;
};

TEST_F(Particles, BurstsEmitTheirCountAtTheirTime) {
  auto* ps = Emitter([](ParticleSystem& p) {
    p.duration = 2.0f;
    p.bursts = {{0.0f, 30}, {0.5f, 10}};
  });
  engine.Step(0.1f);
  EXPECT_EQ(ps->particleCount(), 30);
  // Time is now 0.4, before the second burst at 0.5; the next run ends at 0.6, past it.
  Run(0.3f);
  EXPECT_EQ(ps->particleCount(), 30);
  Run(0.2f);
  EXPECT_EQ(ps->particleCount(), 40);
}

TEST_F(Particles, RateEmitsOverTheDurationOnlyUnlessLooping) {
  auto* once = Emitter([](ParticleSystem& p) { p.rateOverTime = 50.0f; });
  auto* looping = Emitter([](ParticleSystem& p) {
    p.rateOverTime = 50.0f;
    p.looping = true;
    p.bursts = {{0.0f, 5}};
  });
  Run(0.5f);
  EXPECT_NEAR(once->particleCount(), 25, 1);
  Run(1.4f);
  // 50 per second gives 50 particles because emission ends after one second, the duration when
  // none is set.
  EXPECT_NEAR(once->particleCount(), 50, 1);
  EXPECT_FALSE(once->isEmitting());
  EXPECT_TRUE(once->isPlaying()) << "a finished cycle keeps playing while its particles live";
  // 1.9 s at 50 per second is 95, and the burst of 5 fires in each of the two cycles begun.
  EXPECT_NEAR(looping->particleCount(), 95 + 2 * 5, 2);
  EXPECT_TRUE(looping->isEmitting());
}

TEST_F(Particles, MaxParticlesCapsThePool) {
  auto* ps = Emitter([](ParticleSystem& p) {
    p.maxParticles = 16;
    p.bursts = {{0.0f, 100}};
  });
  engine.Step(0.1f);
  EXPECT_EQ(ps->particleCount(), 16);
}

TEST_F(Particles, ParticlesExpireAtTheirLifetimeAndThenPlayingEnds) {
  auto* ps = Emitter([](ParticleSystem& p) {
    p.duration = 0.2f;
    p.startLifetime = {0.35f, 0.35f};
    p.bursts = {{0.0f, 10}};
  });
  Run(0.4f);
  // The burst came in the first step, so the particles are 0.3 s old here and 0.4 s old after the
  // next run, past their 0.35.
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_TRUE(ps->isPlaying());
  Run(0.1f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, SizeAndColourFollowTheirCurvesOverLife) {
  auto* ps = Emitter([](ParticleSystem& p) {
    p.startLifetime = {1.0f, 1.0f};
    p.startSize = {0.4f, 0.4f};
    p.startColor.min = p.startColor.max = {1.0f, 1.0f, 0.5f, 1.0f};
    p.sizeOverLifetime.keys = {{0.0f, 1.0f}, {0.5f, 2.0f}, {1.0f, 0.0f}};
    p.colorOverLifetime.keys = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 0.0f, 0.0f, 0.0f)}};
    p.bursts = {{0.0f, 1}};
  });
  engine.Step(0.1f);
  ASSERT_EQ(ps->particleCount(), 1);
  EXPECT_FLOAT_EQ(ps->particles()[0].size, 0.4f);
  Run(0.25f, 0.05f);
  const Particle& p = ps->particles()[0];
  EXPECT_NEAR(p.age, 0.25f, 1e-4f);
  // A quarter of the way through life lies halfway between the size keys at 0 and 0.5, so the
  // factor is 1.5. Green fades from 1 to 0 and has reached 0.75; blue multiplies that by its start
  // value of 0.5.
  EXPECT_NEAR(p.size, 0.4f * 1.5f, 1e-4f);
  EXPECT_NEAR(p.color.r, 1.0f, 1e-4f);
  EXPECT_NEAR(p.color.g, 0.75f, 1e-4f);
  EXPECT_NEAR(p.color.b, 0.5f * 0.75f, 1e-4f);
  EXPECT_NEAR(p.color.a, 0.75f, 1e-4f);
}

TEST_F(Particles, GravityPullsParticlesDownInWorldSpace) {
  auto* ps = Emitter([](ParticleSystem& p) {
    p.startSpeed = {0.0f, 0.0f};
    p.gravityModifier = 2.0f;
    p.bursts = {{0.0f, 1}};
  });
  ps->transform().SetPosition({1, 5, 0});
  engine.Step(0.1f);
  ps->transform().SetPosition({50, 50, 50});  // world-space particles stay where they were emitted
  Run(0.5f);
  const Particle& p = ps->particles()[0];
  EXPECT_NEAR(p.velocity.y, -2.0f * 9.81f * 0.5f, 1e-3f);
  // Half a second at 19.62 falls about 0.5 * 19.62 * 0.25 = 2.45 units, hence a bound of 2.
  EXPECT_LT(p.position.y, 5.0f - 2.0f);
  EXPECT_FLOAT_EQ(p.position.x, 1.0f);
}

TEST_F(Particles, ShapesPlaceAndAimParticles) {
  auto* sphere = Emitter([](ParticleSystem& p) {
    p.shape = {ParticleShapeType::Sphere, 2.0f, 0.0f};
    p.bursts = {{0.0f, 200}};
  });
  auto* cone = Emitter([](ParticleSystem& p) {
    p.shape = {ParticleShapeType::Cone, 0.0f, 20.0f};
    p.startSpeed = {3.0f, 3.0f};
    p.bursts = {{0.0f, 200}};
  });
  cone->transform().SetEulerAngles({0, -90, 0});  // forward turns from -Z to +X
  const glm::vec3 aim = cone->transform().Forward();
  ASSERT_NEAR(aim.x, 1.0f, 1e-4f);
  engine.Step(0.1f);
  for (const Particle& p : sphere->particles()) {
    EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
    // Position is the offset from the centre, as this emitter stays at the origin; a negative dot
    // product would mean flying inwards.
    EXPECT_GT(glm::dot(p.position, p.velocity), -1e-4f) << "sphere particles fly outwards";
  }
  for (const Particle& p : cone->particles()) {
    EXPECT_NEAR(glm::length(p.velocity), 3.0f, 1e-3f);
    EXPECT_GE(glm::dot(glm::normalize(p.velocity), aim), std::cos(glm::radians(20.0f)) - 1e-4f);
  }
}

TEST_F(Particles, PlayOnAwakeStartsOnCreationOnly) {
  auto* eager = Emitter([](ParticleSystem&) {});
  auto* idle = Emitter([](ParticleSystem& p) { p.playOnAwake = false; });
  EXPECT_TRUE(eager->isPlaying());
  EXPECT_FALSE(idle->isPlaying());
  idle->Play();
  EXPECT_TRUE(idle->isPlaying());
}

TEST_F(Particles, PlayAndStopReachChildrenOnlyWhenAsked) {
  auto idle = [](ParticleSystem& p) { p.playOnAwake = false; };
  auto* parent = Emitter(idle);
  auto* child = Emitter(idle, &parent->entity());
  parent->Play(false);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  parent->Stop(false);
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  parent->Stop();
  EXPECT_FALSE(child->isPlaying());
}

TEST_F(Particles, StopEndsEmissionAndClearRemovesParticles) {
  auto* ps = Emitter([](ParticleSystem& p) {
    p.looping = true;
    p.rateOverTime = 20.0f;
  });
  Run(0.5f);
  const int before = ps->particleCount();
  ASSERT_GT(before, 0);
  ps->Stop();
  Run(0.5f);
  // Stopping leaves living particles alone, and their 10 s life has not run out, so the count
  // stays exact.
  EXPECT_EQ(ps->particleCount(), before);
  EXPECT_TRUE(ps->IsAlive());
  ps->Stop(true, true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, TimeScaleZeroFreezesSimulation) {
  auto* ps = Emitter([](ParticleSystem& p) { p.rateOverTime = 20.0f; });
  Run(0.2f);
  const int before = ps->particleCount();
  Time::SetTimeScale(0.0f);
  Run(0.5f);
  EXPECT_EQ(ps->particleCount(), before);
  // The scaled steps add nothing, so the clock stays at the 0.2 s of the first run.
  EXPECT_FLOAT_EQ(ps->time(), 0.2f);
}

TEST_F(Particles, DestroyAfterPlayingRemovesTheEntityOnceEveryChildSystemIsDone) {
  auto shortBurst = [](float lifetime) {
    return [lifetime](ParticleSystem& p) {
      p.duration = 0.1f;
      p.startLifetime = {lifetime, lifetime};
      p.bursts = {{0.0f, 3}};
    };
  };
  auto* root = Emitter(shortBurst(0.2f));
  Emitter(shortBurst(0.6f), &root->entity());
  Ref<Entity> effect(&root->entity());
  effect->Add<DestroyAfterPlaying>();
  // At 0.4 s the root's particles (0.2 s) are gone but the child's (0.6 s) are not; at 0.8 s both
  // are.
  Run(0.4f);
  EXPECT_TRUE(effect) << "the child's particles still live";
  Run(0.4f);
  EXPECT_FALSE(effect);
}

TEST_F(Particles, RemovingDestroyAfterPlayingKeepsTheEntity) {
  auto* ps = Emitter([](ParticleSystem& p) {
    p.duration = 0.1f;
    p.startLifetime = {0.2f, 0.2f};
    p.bursts = {{0.0f, 3}};
  });
  Ref<Entity> effect(&ps->entity());
  auto* destroyer = effect->Add<DestroyAfterPlaying>();
  engine.Step(0.1f);
  // Only the component is destroyed, so nothing is left to remove the entity when the burst ends.
  Destroy(destroyer);
  Run(1.0f);
  EXPECT_TRUE(effect);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, NeverPlayedSystemIsNotDestroyed) {
  auto* ps = Emitter([](ParticleSystem& p) { p.playOnAwake = false; });
  Ref<Entity> effect(&ps->entity());
  effect->Add<DestroyAfterPlaying>();
  Run(0.5f);
  // Not playing is not enough for removal: the system must have played first.
  EXPECT_TRUE(effect);
}

TEST_F(Particles, PrefabFieldsReadRangesCurvesAndShapes) {
  Prefab prefab;
  prefab.path = "inline.json";
  prefab.root = Json::parse(R"({"name": "Puff", "components": [{"type": "ParticleSystem",
      "startSpeed": [1, 3], "startSize": 0.5, "startColor": {"min": "#ff000080", "max": "#ffffff"},
      "startLifetime": {"min": 0.5, "max": 1},
      "shape": {"type": "sphere", "radius": 0.25}, "bursts": [{"time": 0, "count": 12}],
      "sizeOverLifetime": [[0, 1], [1, 0]], "colorOverLifetime": [[0, "#ffffff"], [1, "#ffffff00"]]}]})");
  Entity* puff = Instantiate(prefab);
  ASSERT_NE(puff, nullptr);
  auto* ps = puff->Get<ParticleSystem>();
  EXPECT_FLOAT_EQ(ps->startSpeed.max, 3.0f);
  EXPECT_FLOAT_EQ(ps->startSize.min, 0.5f);
  // The last two hex digits are alpha: 80 is 128 of 255.
  EXPECT_FLOAT_EQ(ps->startColor.min.a, 128.0f / 255.0f);
  EXPECT_EQ(ps->shape.type, ParticleShapeType::Sphere);
  EXPECT_EQ(ps->sizeOverLifetime.keys.size(), 2u);
  engine.Step(0.1f);
  EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(Particles, BadCurveFailsNamingTheField) {
  struct Case {
    const char* field;
    const char* value;
  };
  // The cases break different rules: key times that run backwards, text in place of a number, and
  // a colour key with a time but no colour.
  for (const Case& c : {Case{"sizeOverLifetime", R"([[1, 0], [0, 1]])"}, Case{"startSpeed", R"("fast")"},
                        Case{"colorOverLifetime", R"([[0]])"}}) {
    Prefab prefab;
    prefab.path = "inline.json";
    prefab.root = Json::parse(std::string(R"({"components": [{"type": "ParticleSystem", ")") + c.field +
                              "\": " + c.value + "}]}");
    LogCapture log;
    EXPECT_EQ(Instantiate(prefab), nullptr) << c.field;
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(std::string("/components/0/") + c.field), std::string::npos)
        << log.Lines()[0].text;
  }
}

}  // namespace
