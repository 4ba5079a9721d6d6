/*
 * Follows typed handles through the life of their targets and checks that they turn empty rather
 * than dangle. The tests create entities in the fixture's engine, keep Ref handles to them, and
 * then end the targets by a direct destroy, a destroy from inside a frame, a scene change or the
 * end of the engine. Each test reads the handles again afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "Probe.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace {

// A typed handle's answer in each state its target passes through: live, queued
// for destroy, destroyed, gone with its scene or with the engine.
class Refs : public ::testing::Test {
 protected:
  // Optional so that a test can end the engine early while its own handles are still in scope.
  std::optional<Engine> engine{std::in_place};
};

TEST_F(Refs, NullHandlesReadEmptyAndEqualEachOther) {
  Ref<Probe> unset;
  Ref<Probe> fromNull = nullptr;
  EXPECT_FALSE(unset);
  EXPECT_EQ(unset.Get(), nullptr);
  EXPECT_TRUE(unset == nullptr);
  EXPECT_TRUE(unset == fromNull);
}

TEST_F(Refs, ALiveTargetReadsThroughEveryFormAndWidensToItsBase) {
  Entity* e = CreateEntity("e");
  Probe* probe = e->Add<Probe>();
  Ref<Probe> handle = probe;
  Ref<Component> widened = handle;
  EXPECT_TRUE(handle);
  EXPECT_EQ(handle.Get(), probe);
  EXPECT_EQ(&*handle, probe);
  EXPECT_EQ(handle->label, "probe");
  EXPECT_EQ(static_cast<Probe*>(handle), probe);
  EXPECT_EQ(widened.Get(), probe);
  EXPECT_TRUE(handle == Ref<Probe>(probe));
}

TEST_F(Refs, AQueuedTargetStaysReadableUntilTheEndOfTheFrame) {
  struct Killer : Component {
    Ref<Probe> victim;
    bool readDuringFrame = false;
    void Update() override {
      Destroy(victim.Get());
      // Read straight after the Destroy call: the handle still holds because the target is marked
      // as queued and not yet freed.
      readDuringFrame = victim && victim->destroyQueued();
    }
  };
  Ref<Probe> victim = CreateEntity("victim")->Add<Probe>();
  Ref<Killer> killer = CreateEntity("killer")->Add<Killer>();
  killer->victim = victim;
  engine->Step(0.016f);
  EXPECT_TRUE(killer->readDuringFrame);
  EXPECT_FALSE(victim);
}

TEST_F(Refs, ADestroyedComponentReadsEmptyWhileItsEntityStaysAndTheEntityAfterItGoes) {
  Entity* e = CreateEntity("e");
  Ref<Entity> entity = e;
  Ref<Probe> probe = e->Add<Probe>();
  Destroy(probe.Get());
  EXPECT_FALSE(probe);
  EXPECT_TRUE(probe == nullptr);
  EXPECT_TRUE(entity);
  Destroy(e);
  EXPECT_FALSE(entity);
}

TEST_F(Refs, ASceneUnloadEmptiesItsHandlesAndKeepsThoseKeptAcrossLoads) {
  Ref<Probe> gone = CreateEntity("gone")->Add<Probe>();
  // Taken through the live Probe, since that handle can no longer lead to its entity after the
  // scene change.
  Ref<Entity> goneEntity = &gone->entity();
  Entity* kept = CreateEntity("kept");
  Ref<Probe> keptProbe = kept->Add<Probe>();
  DontDestroyOnLoad(kept);
  SceneManager::CreateScene("next");
  EXPECT_FALSE(gone);
  EXPECT_FALSE(goneEntity);
  EXPECT_TRUE(keptProbe);
}

TEST_F(Refs, HandlesOutliveTheEngineAndReadEmpty) {
  Ref<Probe> probe = CreateEntity("e")->Add<Probe>();
  Ref<Entity> kept = CreateEntity("kept");
  DontDestroyOnLoad(kept.Get());
  engine.reset();
  EXPECT_FALSE(probe);
  // Being kept across loads protects the entity from scene changes, not from the end of the
  // engine.
  EXPECT_FALSE(kept);
  EXPECT_TRUE(probe == Ref<Probe>());
}

}  // namespace
