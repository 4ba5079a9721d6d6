/*
 * Checks that state reached through static calls, such as the clock, layers, gravity and
 * preferences, belongs to the current engine and not to the process. Footprint::Leave changes such
 * states in one engine and keeps the prefab, mesh and font it was given; the two Expect methods
 * later read the same states through whichever engine is current and compare. The tests steer this
 * by scope: a newly built Engine becomes the current one, and when an inner one is destroyed the
 * outer takes over again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Font.h"
#include "game/core/Singleton.h"

// A manager for the tests; global so that its text form is its bare name.
class SeparateEnginesProbe : public Singleton<SeparateEnginesProbe> {
 public:
  int mark = 0;
};

namespace {

constexpr const char* kPrefab = "prefabs/effects/blood_spurt.json";

std::shared_ptr<Font> FallbackFont() { return Engine::Current().System<CanvasSystem>().FallbackFont(); }

// A shared box mesh, asked for by a fresh renderer in the current engine.
std::shared_ptr<Mesh> BoxMesh() {
  auto* renderer = SceneManager::GetActiveScene().CreateEntity("box")->Add<MeshRenderer>();
  renderer->mesh = MeshShape::Box;
  return renderer->sharedMesh();
}

// What one engine's game code leaves behind: clock, cache, layers, a singleton,
// physics settings, a preference, a shared mesh, the fallback UI font and a
// live particle system.
struct Footprint {
  // Owning pointers keep these objects alive after their engine has gone. A later engine therefore
  // cannot get a new object at the same address, which would make the EXPECT_NE checks fail by
  // chance.
  std::shared_ptr<Prefab> prefab;
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Font> font;

  static Footprint Leave(Engine& engine) {
    // Set before the steps, because the expected clock reading relies on both of them running at
    // half speed.
    Time::SetTimeScale(0.5f);
    engine.Step(0.1f);
    engine.Step(0.1f);
    Layers::Define(20, "Crows");
    Physics::SetGravity({0, -1, 0});
    PlayerPrefs::SetInt("footprint", 7);
    SeparateEnginesProbe::Instance().mark = 7;
    SceneManager::GetActiveScene().CreateEntity("smoke")->Add<ParticleSystem>();
    Footprint left{Assets::Load<Prefab>(kPrefab), BoxMesh(), FallbackFont()};
    EXPECT_TRUE(left.mesh);
    EXPECT_TRUE(left.font);
    return left;
  }

  void ExpectStillThere() const {
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    // Two steps of 0.1 s at scale 0.5 give 2 * 0.1 * 0.5 = 0.1 s.
    EXPECT_NEAR(Time::time(), 0.1f, 1e-6f);
    EXPECT_EQ(Layers::NameToLayer("Crows"), 20);
    EXPECT_EQ(Physics::gravity().y, -1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("footprint"), 7);
    EXPECT_EQ(Assets::Load<Prefab>(kPrefab), prefab);
    EXPECT_EQ(SeparateEnginesProbe::Instance().mark, 7);
    // BoxMesh adds one more box entity on each call, so this compares the mesh of a different
    // renderer with the first.
    EXPECT_EQ(BoxMesh(), mesh);
    EXPECT_EQ(FallbackFont(), font);
    EXPECT_EQ(ParticleSystem::Live().size(), 1u);
  }

  // Must run before the current engine is stepped, since it expects frame 0 and time 0. Reading
  // the probe creates one here, with its default mark of 0.
  void ExpectAbsent() const {
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Layers::NameToLayer("Crows"), -1);
    EXPECT_NEAR(Physics::gravity().y, -9.81f, 1e-4f);
    EXPECT_FALSE(PlayerPrefs::HasKey("footprint"));
    EXPECT_NE(Assets::Load<Prefab>(kPrefab), prefab);
    EXPECT_EQ(SeparateEnginesProbe::Instance().mark, 0);
    EXPECT_NE(BoxMesh(), mesh);
    EXPECT_NE(FallbackFont(), font);
    EXPECT_TRUE(ParticleSystem::Live().empty());
  }
};

TEST(SeparateEngines, AnEngineMadeAfterAnotherStartsFromNothing) {
  // Declared outside the block so that it outlives the first engine.
  Footprint left;
  {
    Engine first;
    left = Footprint::Leave(first);
  }
  Engine second;
  left.ExpectAbsent();
}

TEST(SeparateEngines, AnEngineMadeInsideAnothersLifeLeavesItsStateAlone) {
  Engine outer;
  const Footprint left = Footprint::Leave(outer);
  {
    Engine inner;
    left.ExpectAbsent();
    // Repeats the same changes in the inner engine. Were the state shared, the outer one would
    // afterwards count four frames and two live particle systems.
    Footprint::Leave(inner);
  }
  left.ExpectStillThere();
}

TEST(SeparateEngines, OnlyADevelopmentEngineStopsAtADebugBreak) {
  LogCapture quiet;
  Engine::Options options;
  options.developmentBuild = true;
  Engine development(options);
  {
    Engine shipped;
    Debug::Break();
    EXPECT_FALSE(shipped.paused());
  }
  // The inner engine is gone, so the same call now reaches the development engine.
  Debug::Break();
  EXPECT_TRUE(development.paused(Engine::PauseReason::DebugBreak));
}

}  // namespace
