#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/core/Singleton.h"

// A manager for the tests; global so that its text form is its bare name.
class SeparateEnginesProbe : public Singleton<SeparateEnginesProbe> {
 public:
  int mark = 0;
};

namespace {

constexpr const char* kPrefab = "prefabs/effects/blood_spurt.json";

// What one engine's game code leaves behind: clock, cache, layers, a singleton,
// physics settings and a preference.
struct Footprint {
  std::shared_ptr<Prefab> prefab;

  static Footprint Leave(Engine& engine) {
    Time::SetTimeScale(0.5f);
    engine.Step(0.1f);
    engine.Step(0.1f);
    Layers::Define(20, "Crows");
    Physics::SetGravity({0, -1, 0});
    PlayerPrefs::SetInt("footprint", 7);
    SeparateEnginesProbe::Instance().mark = 7;
    return {Assets::Load<Prefab>(kPrefab)};
  }

  void ExpectStillThere() const {
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_NEAR(Time::time(), 0.1f, 1e-6f);
    EXPECT_EQ(Layers::NameToLayer("Crows"), 20);
    EXPECT_EQ(Physics::gravity().y, -1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("footprint"), 7);
    EXPECT_EQ(Assets::Load<Prefab>(kPrefab), prefab);
    EXPECT_EQ(SeparateEnginesProbe::Instance().mark, 7);
  }

  void ExpectAbsent() const {
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Layers::NameToLayer("Crows"), -1);
    EXPECT_NEAR(Physics::gravity().y, -9.81f, 1e-4f);
    EXPECT_FALSE(PlayerPrefs::HasKey("footprint"));
    EXPECT_NE(Assets::Load<Prefab>(kPrefab), prefab);
    EXPECT_EQ(SeparateEnginesProbe::Instance().mark, 0);
  }
};

TEST(SeparateEngines, AnEngineMadeAfterAnotherStartsFromNothing) {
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
    Footprint::Leave(inner);
  }
  left.ExpectStillThere();
}

}  // namespace
