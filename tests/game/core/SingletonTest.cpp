/*
 * Checks how the two singleton bases find, create and let go of their component. Both look for an
 * active copy in the scene and otherwise put one on an entity named after the type, so counting
 * entities by that name shows whether a holder was made. The Singleton probe is read again after a
 * scene change and after a destruction, where the old copy must not come back. The
 * GenericSingleton probe keeps its slot until OnApplicationQuit, and can also be moved under a
 * named parent.
 */
#include "CoreFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/core/GenericSingleton.h"
#include "game/core/SaveManager.h"
#include "game/core/Singleton.h"

// Managers for the tests; global so that their text forms are their bare names.
class SceneManagedProbe : public Singleton<SceneManagedProbe> {};
class ParentedProbe : public GenericSingleton<ParentedProbe> {};

namespace {

// The comparison adds 0 or 1 for each loaded entity, so the result also reveals a duplicate
// holder.
int EntitiesNamed(std::string_view name) {
  int count = 0;
  ForEachLoadedEntity([&](Entity& e) { count += e.name == name; });
  return count;
}

using SingletonAccess = CoreFixture;

TEST_F(SingletonAccess, FirstReadCreatesANamedHolderWhoseRecordIsLoadedOnReturn) {
  SaveManager& manager = SaveManager::Instance();
  EXPECT_EQ(manager.entity().name, "SaveManager");
  EXPECT_EQ(EntitiesNamed("SaveManager"), 1);
  // No frame is stepped after Instance(), so the record has to be loaded while the manager is
  // being created, not in a later start-up step.
  EXPECT_EQ(manager.state.radarCells, 3);
  EXPECT_EQ(PlayerPrefs::GetInt("FirstGameRun"), 1);
  EXPECT_TRUE(PlayerPrefs::HasKey("save"));

  SaveManager& again = SaveManager::Instance();
  EXPECT_EQ(&again, &manager);
  EXPECT_EQ(EntitiesNamed("SaveManager"), 1);
}

TEST_F(SingletonAccess, FindsTheCopyTheSceneHoldsAndTheNewScenesCopyAfterAChange) {
  // The entity's name differs from the type's, so the copy can only be found by its component.
  auto* placed = CreateEntity("Managers")->Add<SceneManagedProbe>();
  EXPECT_EQ(&SceneManagedProbe::Instance(), placed);

  SceneManager::CreateScene("next");
  auto* next = CreateEntity("Managers")->Add<SceneManagedProbe>();
  EXPECT_EQ(&SceneManagedProbe::Instance(), next);
  EXPECT_EQ(EntitiesNamed("SceneManagedProbe"), 0);
}

TEST_F(SingletonAccess, ADestroyedCopyCountsAsEmptyAndInactiveCopiesAreNotFound) {
  Entity* inactive = CreateEntity("off");
  inactive->Add<SceneManagedProbe>();
  // Switched off before the first read, so the search passes over it and a new holder is created.
  inactive->SetActive(false);
  SceneManagedProbe& created = SceneManagedProbe::Instance();
  EXPECT_EQ(created.entity().name, "SceneManagedProbe");

  Destroy(&created.entity());
  // Read straight after Destroy with no frame between. The slot must already treat the old copy as
  // gone, and the count of one below shows that the destroyed holder is no longer counted either.
  SceneManagedProbe& replacement = SceneManagedProbe::Instance();
  EXPECT_FALSE(replacement.entity().destroyQueued());
  EXPECT_EQ(EntitiesNamed("SceneManagedProbe"), 1);
}

using GenericSingletonAccess = CoreFixture;

TEST_F(GenericSingletonAccess, ReusesAnEntityNamedAfterTheType) {
  // A bare entity without the component: Instance() must add the probe to it instead of creating a
  // second entity of that name.
  Entity* holder = CreateEntity("ParentedProbe");
  EXPECT_EQ(&ParentedProbe::Instance().entity(), holder);
  EXPECT_EQ(EntitiesNamed("ParentedProbe"), 1);
}

TEST_F(GenericSingletonAccess, SetParentTwiceFindsTheFirstParentAndKeepsTheWorldPlacement) {
  ParentedProbe& probe = ParentedProbe::Instance();
  probe.transform().SetPosition({1, 2, 3});
  probe.SetParent("Systems");
  Entity* parent = FindEntity("Systems");
  ASSERT_NE(parent, nullptr);
  // Moving the parent carries the child along: world (1, 2, 3) becomes (11, 2, 3) while local
  // stays (1, 2, 3). The second SetParent must find this same parent and change neither.
  parent->transform().SetPosition({10, 0, 0});
  probe.SetParent("Systems");

  EXPECT_EQ(EntitiesNamed("Systems"), 1);
  EXPECT_EQ(probe.entity().parent(), parent);
  EXPECT_EQ(parent->parent(), nullptr);
  EXPECT_EQ(probe.transform().Position(), glm::vec3(11, 2, 3));
  EXPECT_EQ(probe.transform().LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(log.Count("Parent is Systems"), 2);
}

TEST_F(GenericSingletonAccess, SetParentKeepsTheWorldPlacementUnderAnExistingParent) {
  Entity* parent = CreateEntity("Systems");
  parent->transform().SetPosition({5, 0, 0});
  ParentedProbe& probe = ParentedProbe::Instance();
  probe.transform().SetPosition({1, 2, 3});
  probe.SetParent("Systems");
  EXPECT_EQ(probe.transform().Position(), glm::vec3(1, 2, 3));
  // World x 1 under a parent at x 5 gives local x 1 - 5 = -4.
  EXPECT_EQ(probe.transform().LocalPosition(), glm::vec3(-4, 2, 3));
}

TEST_F(GenericSingletonAccess, SetParentWithNoNameDoesNothing) {
  ParentedProbe& probe = ParentedProbe::Instance();
  probe.SetParent("");
  EXPECT_EQ(probe.entity().parent(), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GenericSingletonAccess, ApplicationQuitEmptiesTheSlot) {
  auto* first = CreateEntity("first")->Add<ParentedProbe>();
  auto* second = CreateEntity("second")->Add<ParentedProbe>();
  EXPECT_EQ(&ParentedProbe::Instance(), first);
  first->entity().SetActive(false);
  EXPECT_EQ(&ParentedProbe::Instance(), first);  // a filled slot is not searched again
  first->OnApplicationQuit();
  // With the slot empty a new search runs; it skips the inactive first copy and settles on the
  // second.
  EXPECT_EQ(&ParentedProbe::Instance(), second);
}

}  // namespace
