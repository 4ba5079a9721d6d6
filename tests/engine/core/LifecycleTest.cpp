/*
 * Pins which hooks a component receives, in what order and how often, from being added through
 * enabling, ticking and destroying to scene changes and quitting. Probe components write
 * "label.Hook" entries into the fixture's journal through a static pointer, engine.Step runs one
 * frame, and the tests compare or count the entries. A destroy called straight from a test body is
 * finished when the call returns, while one called from a component's Update takes effect by the
 * end of that Step. The transform tests at the end use an engine of their own and no journal.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Probe.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

// Runs its script once, from its first Update.
struct Scripted : Component {
  std::function<void()> onUpdate;
  void Update() override {
    // The member is emptied before the call, so a later Update finds nothing to run. The local
    // keeps the closure and its captures alive for the whole call, even if the script gets this
    // component destroyed.
    if (auto run = std::exchange(onUpdate, nullptr)) run();
  }
};

// Types that use different ticks, counting what they receive.
struct TickCounts {
  int start = 0;
  int update = 0;
  int lateUpdate = 0;
};
// Shared by every instance of the counting types and not reset by the fixture. Another test adds
// an Updates too, so a test that reads the counts must clear them first.
TickCounts tickCounts;
struct StartsOnly : Component {
  void Start() override { ++tickCounts.start; }
};
struct LatesOnly : Component {
  void LateUpdate() override { ++tickCounts.lateUpdate; }
};
struct Updates : Component {
  void Update() override { ++tickCounts.update; }
};
// Overrides nothing itself, yet the Update it inherits must still put it among the types that
// tick.
struct InheritsUpdates : Updates {};

class Lifecycle : public ::testing::Test {
 protected:
  Lifecycle() { Probe::journal = &journal; }
  // The engine is declared before the journal, so the journal is destroyed first. Clearing the
  // pointer here, before either member goes, keeps hooks that run during the engine's teardown
  // from writing into a dead vector.
  ~Lifecycle() override { Probe::journal = nullptr; }
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
  }
  Engine engine;
  std::vector<std::string> journal;
};

TEST_F(Lifecycle, AwakeAndOnEnableRunInsideAddStartBeforeFirstUpdate) {
  // Two steps of 0.016 s stay far below a fixed step of 1 s, so no FixedUpdate entry gets into the
  // exact journal compared below.
  Time::SetFixedDeltaTime(1.0f);
  Entity* e = CreateEntity("a");
  auto* p = e->Add<Probe>();
  EXPECT_EQ(journal, (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
  engine.Step(0.016f);
  engine.Step(0.016f);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"probe.Awake", "probe.OnEnable", "probe.Start", "probe.Update", "probe.Update"}));
  EXPECT_TRUE(p->isActiveAndEnabled());
}

TEST_F(Lifecycle, AddOnInactiveEntityDefersAwakeUntilActivation) {
  Entity* e = CreateEntity("a");
  e->SetActive(false);
  e->Add<Probe>();
  EXPECT_TRUE(journal.empty());
  e->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
}

TEST_F(Lifecycle, DeactivationDisablesTheSubtreeAndReactivationEnablesIt) {
  Entity* parent = CreateEntity("parent");
  Entity* child = CreateEntity("child", parent);
  child->Add<Probe>()->label = "child";
  engine.Step(0.016f);
  // Awake ran inside Add and Start in the first step. With those entries gone, the zero count of
  // Awake at the end shows that reactivation does not wake the component a second time.
  journal.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable"}));
  engine.Step(0.016f);
  EXPECT_EQ(Count("child.Update"), 0);
  parent->SetActive(true);
  EXPECT_EQ(journal.back(), "child.OnEnable");
  EXPECT_EQ(Count("child.Awake"), 0);
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateAndNoStartUntilEnabled) {
  auto* p = CreateEntity("a")->Add<Probe>();
  // Disabled before its first frame, so Start is still owed; it comes in the first step after
  // enabling, together with that frame's Update.
  p->SetEnabled(false);
  engine.Step(0.016f);
  EXPECT_EQ(Count("probe.Start"), 0);
  p->SetEnabled(true);
  engine.Step(0.016f);
  EXPECT_EQ(Count("probe.Start"), 1);
  EXPECT_EQ(Count("probe.Update"), 1);
  EXPECT_EQ(Count("probe.OnDisable"), 1);
}

TEST_F(Lifecycle, DestroyInsideAFrameIsDeferredAndHandlesGoStale) {
  struct Killer : Component {
    Entity* victim = nullptr;
    void Update() override {
      Destroy(victim);
      stillThere = victim->Get<Probe>() == nullptr;  // finds skip it at once
    }
    bool stillThere = false;
  };
  Entity* victim = CreateEntity("victim");
  Ref<Probe> handle = victim->Add<Probe>();
  Ref<Entity> entityHandle = victim;
  CreateEntity("killer")->Add<Killer>()->victim = victim;
  engine.Step(0.016f);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(entityHandle);
  EXPECT_EQ(Count("probe.OnDisable"), 1);
  EXPECT_EQ(Count("probe.OnDestroy"), 1);
  EXPECT_EQ(FindEntity("victim"), nullptr);
}

TEST_F(Lifecycle, DestroyFromAnOnDestroyOutsideAFrameFinishesTheFirstPassFirst) {
  struct Chain : Component {
    Entity* next = nullptr;
    void OnDestroy() override {
      if (next) Destroy(next);
    }
  };
  Entity* first = CreateEntity("first");
  Entity* second = CreateEntity("second");
  Ref<Probe> secondProbe = second->Add<Probe>();
  first->Add<Chain>()->next = second;
  first->Add<Probe>()->label = "first";
  // No Step follows: both this destroy and the one that Chain asks for from inside it must be
  // complete when the call returns.
  Destroy(first);
  EXPECT_FALSE(secondProbe);
  EXPECT_EQ(Count("first.OnDestroy"), 1);
  EXPECT_EQ(Count("probe.OnDestroy"), 1);
}

// Here the entity destroyed from OnDestroy was created before the one that asks for it. A single
// walk in creation order would already be past it, and its hooks would be lost.
TEST_F(Lifecycle, AnEntityDestroyedFromAnotherOnDestroyGetsItsOwnHooksWhicheverWasCreatedFirst) {
  struct Chain : Component {
    Ref<Entity> next;
    void OnDestroy() override { Destroy(next.Get()); }
  };
  Entity* earlier = CreateEntity("earlier");
  earlier->Add<Probe>()->label = "earlier";
  Entity* later = CreateEntity("later");
  later->Add<Chain>()->next = earlier;
  later->Add<Probe>()->label = "later";
  CreateEntity("killer")->Add<Scripted>()->onUpdate = [later] { Destroy(later); };
  engine.Step(0.016f);
  EXPECT_EQ(Count("earlier.OnDisable"), 1);
  EXPECT_EQ(Count("earlier.OnDestroy"), 1);
  EXPECT_EQ(FindEntity("earlier"), nullptr);
  EXPECT_EQ(FindEntity("later"), nullptr);
}

// Creation order is parent, stays, child, so the two entities to free are not neighbours and the
// one between them must survive.
TEST_F(Lifecycle, DestroyingAParentFreesAChildMadeAfterAnEntityThatStays) {
  Entity* parent = CreateEntity("parent");
  Ref<Entity> stays = CreateEntity("stays");
  Ref<Entity> child = CreateEntity("child", parent);
  Destroy(parent);
  EXPECT_FALSE(child);
  EXPECT_TRUE(stays);
  EXPECT_EQ(SceneManager::GetActiveScene().entities().size(), 1u);
}

// One pass frees what it retired in every scene it touched, and only that: the kept
// scene's entity and child, the active scene's entity and the lone component.
TEST_F(Lifecycle, OnePassFreesWhatItRetiredInEachSceneAndNothingElse) {
  Entity* kept = CreateEntity("kept");
  Ref<Entity> keptChild = CreateEntity("kept child", kept);
  DontDestroyOnLoad(kept);
  Ref<Entity> keptStays = CreateEntity("kept stays");
  DontDestroyOnLoad(keptStays.Get());
  Ref<Entity> goes = CreateEntity("goes");
  Entity* owner = CreateEntity("owner");
  Ref<Probe> lone = owner->Add<Probe>();
  // The handle reads empty after the destroy, so the raw address is kept to search the component
  // list with. It is compared but not dereferenced.
  const Component* loneAddress = lone.Get();
  Ref<Updates> staysOnOwner = owner->Add<Updates>();
  engine.Step(0.016f);
  // Taken after the last Add on the owner, so a different stamp later comes from the removal of
  // its Probe.
  const uint64_t ownerStamp = owner->structureStamp();
  CreateEntity("killer")->Add<Scripted>()->onUpdate = [&] {
    Destroy(kept);
    Destroy(goes.Get());
    Destroy(lone.Get());
  };
  engine.Step(0.016f);
  EXPECT_FALSE(keptChild);
  EXPECT_FALSE(goes);
  EXPECT_FALSE(lone);
  EXPECT_TRUE(keptStays);
  EXPECT_TRUE(staysOnOwner);
  EXPECT_EQ(SceneManager::PersistentScene().entities().size(), 1u);
  EXPECT_EQ(owner->components().size(), 1u);
  EXPECT_NE(owner->structureStamp(), ownerStamp);
  const auto& active = SceneManager::GetActiveScene();
  EXPECT_EQ(active.entities().size(), 2u);  // the owner and the killer
  EXPECT_EQ(std::count(active.components().begin(), active.components().end(), loneAddress), 0);
  // One more frame runs over the lists that are left, where an entry for a freed component would
  // be used.
  engine.Step(0.016f);
}

TEST_F(Lifecycle, OneBatchRetiresInCreationOrderWhateverTheOrderOfTheCalls) {
  Entity* parent = CreateEntity("parent");
  parent->Add<Probe>()->label = "parent";
  CreateEntity("child", parent)->Add<Probe>()->label = "child";
  auto* loose = CreateEntity("loose")->Add<Probe>();
  loose->label = "loose";
  CreateEntity("killer")->Add<Scripted>()->onUpdate = [&] {
    // Queued first but expected last, because the parent and the child were both created before
    // it.
    Destroy(loose);
    Destroy(parent);
  };
  engine.Step(0.016f);
  std::erase_if(
      journal, [](const std::string& entry) { return !entry.ends_with("OnDisable") && !entry.ends_with("OnDestroy"); });
  EXPECT_EQ(journal, (std::vector<std::string>{"parent.OnDisable", "parent.OnDestroy", "child.OnDisable",
                                               "child.OnDestroy", "loose.OnDisable", "loose.OnDestroy"}));
}

TEST_F(Lifecycle, TicksReachOnlyTheTypesThatOverrideThemAndStartReachesEveryType) {
  tickCounts = {};
  Time::SetFixedDeltaTime(0.02f);
  Entity* e = CreateEntity("e");
  e->Add<StartsOnly>();
  e->Add<LatesOnly>();
  e->Add<InheritsUpdates>();
  e->Add<Probe>();                                                           // Update and FixedUpdate
  e->AddComponent(TypeRegistry::Get().Register<Probe>().createComponent());  // as scene files add them
  const Scene& scene = SceneManager::GetActiveScene();
  // The three are InheritsUpdates and the two Probes; FixedUpdate has the two Probes and
  // LateUpdate has LatesOnly. StartsOnly is on none of these lists and must still get its Start.
  EXPECT_EQ(scene.Ticking(kTickUpdate).size(), 3u);
  EXPECT_EQ(scene.Ticking(kTickFixedUpdate).size(), 2u);
  EXPECT_EQ(scene.Ticking(kTickLateUpdate).size(), 1u);
  engine.Step(0.02f);
  engine.Step(0.02f);
  EXPECT_EQ(tickCounts.start, 1);
  EXPECT_EQ(tickCounts.update, 2);
  EXPECT_EQ(tickCounts.lateUpdate, 2);
  // Two Probes, each with one fixed step in each of the two 0.02 s frames, give 4.
  EXPECT_EQ(Count("probe.FixedUpdate"), 4);
}

TEST_F(Lifecycle, ApplicationQuitReachesEveryComponent) {
  CreateEntity("a")->Add<Probe>()->label = "a";
  auto* b = CreateEntity("b")->Add<Probe>();
  b->label = "b";
  b->SetEnabled(false);
  // Called by hand so the hooks run while the journal is still connected; by the time the engine
  // member is destroyed, the fixture has cleared the pointer.
  engine.Shutdown();
  EXPECT_EQ(Count("a.OnApplicationQuit"), 1);
  EXPECT_EQ(Count("b.OnApplicationQuit"), 1);
  EXPECT_EQ(Count("a.OnDestroy"), 1);
}

TEST_F(Lifecycle, FixedStepsFollowScaledTimeAndRunTimeStepChanges) {
  CreateEntity("a")->Add<Probe>();
  Time::SetFixedDeltaTime(0.02f);
  for (int i = 0; i < 10; ++i) engine.Step(0.02f);
  EXPECT_EQ(Count("probe.FixedUpdate"), 10);
  Time::SetFixedDeltaTime(0.01f);
  for (int i = 0; i < 10; ++i) engine.Step(0.02f);
  // The first ten frames cover 0.2 s, which is 10 fixed steps of 0.02 s. The same 0.2 s at 0.01 s
  // adds 20, making 30. At time scale zero the count stands still, while Update goes on once a
  // frame and reaches 30 itself.
  EXPECT_EQ(Count("probe.FixedUpdate"), 30);
  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 10; ++i) engine.Step(0.02f);
  EXPECT_EQ(Count("probe.FixedUpdate"), 30);
  EXPECT_EQ(Count("probe.Update"), 30);
}

TEST_F(Lifecycle, EachPauseReasonIsLiftedOnItsOwnAndLeavesTheTimeScaleAlone) {
  engine.SetPaused(Engine::PauseReason::DebugBreak, true);
  engine.SetPaused(Engine::PauseReason::WindowFocus, true);
  // Lifting one reason must not resume the game: DebugBreak still holds, so scaled time stays at
  // zero while unscaled time moves on.
  engine.SetPaused(Engine::PauseReason::WindowFocus, false);
  engine.Step(0.1f);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  engine.SetPaused(Engine::PauseReason::DebugBreak, false);
  engine.Step(0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Lifecycle, FindsUseCreationOrderAndSkipInactive) {
  Entity* a = CreateEntity("a");
  Entity* b = CreateEntity("b");
  a->tag = b->tag = "Zombie";
  auto* pa = a->Add<Probe>();
  auto* pb = b->Add<Probe>();
  EXPECT_EQ(FindObjectOfType<Probe>(), pa);
  EXPECT_EQ(FindObjectsOfType<Probe>(), (std::vector<Probe*>{pa, pb}));
  a->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Probe>(), pb);
  // Passing true lets inactive entities in, so the older Probe comes first again.
  EXPECT_EQ(FindObjectOfType<Probe>(true), pa);
  EXPECT_EQ(FindEntitiesWithTag("Zombie"), (std::vector<Entity*>{b}));
}

TEST_F(Lifecycle, EntitiesKeptAcrossLoadsSurviveASceneChange) {
  Entity* kept = CreateEntity("kept");
  Ref<Probe> keptProbe = kept->Add<Probe>();
  DontDestroyOnLoad(kept);
  Ref<Probe> gone = CreateEntity("gone")->Add<Probe>();
  SceneManager::CreateScene("next");
  EXPECT_TRUE(keptProbe);
  EXPECT_FALSE(gone);
  EXPECT_EQ(FindObjectOfType<Probe>(), keptProbe.Get());
}

TEST(TransformTest, ReparentingKeepsOrResetsWorldPlacement) {
  Engine engine;
  Entity* parent = CreateEntity("parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  Entity* child = CreateEntity("child");
  child->transform().SetPosition({1, 2, 3});

  child->SetParent(parent, true);
  glm::vec3 p = child->transform().Position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);

  child->SetParent(nullptr, true);
  // Unparenting with true left the local position equal to the world position, (1, 2, 3). Passing
  // false keeps those local numbers and reads them in the parent's space: yaw 90 turns them into
  // (3, 2, -1), and adding the parent's (10, 0, 0) gives (13, 2, -1).
  child->SetParent(parent, false);
  glm::vec3 local = child->transform().LocalPosition();
  EXPECT_NEAR(local.x, 1, 1e-4);
  p = child->transform().Position();
  EXPECT_NEAR(p.x, 10 + 3, 1e-4);  // yaw 90 turns local +Z into world +X
  EXPECT_NEAR(p.z, -1, 1e-4);
}

TEST(TransformTest, LookAtFacesTheTargetAlongForward) {
  Engine engine;
  Entity* e = CreateEntity("e");
  e->transform().SetPosition({0, 0, 0});
  e->transform().LookAt({5, 0, 0});
  glm::vec3 f = e->transform().Forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(f.z, 0, 1e-5);
}

}  // namespace
