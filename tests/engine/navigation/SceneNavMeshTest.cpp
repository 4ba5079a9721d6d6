/*
 * Tests the way from a scene's contents to a navmesh, both for scenes loaded from files and for
 * yards built in code. A probe component notes at wake-up whether the mesh is already attached to
 * its scene, and a gate holds the loading worker after the bake, so the state in the middle of an
 * async load can be examined. The other tests query the baked mesh at chosen points, walk an agent
 * over it, and check that bad or unwalkable input gives no mesh.
 */
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManagerState.h"
#include "engine/navigation/NavigationFixture.h"

// Records, as its entity wakes, whether the scene's navmesh was already there.
class NavMeshAtWakeProbe : public Component {
 public:
  // Static because the loader creates the probe and the test has no pointer to it. The values
  // outlive a test, so the fixture constructor resets them.
  static inline int woken = 0;
  static inline bool navMeshPresent = false;
  void Awake() override {
    ++woken;
    navMeshPresent = entity().scene().Data<NavMeshData>() != nullptr;
  }
  static void Reflect(TypeBuilder<NavMeshAtWakeProbe>&) {}
};

namespace {

// A preparer that runs after the navmesh bake and holds the worker until released.
struct WorkerGate {
  // Guards the fields below; both flags are signalled through the one condition variable.
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false;
  bool released = false;
  std::thread::id thread;
  size_t activationSteps = 0;

  // Fills in what it saw before notifying, so a thread returning from WaitEntered reads complete
  // values. The wait gives up the mutex, which lets WaitEntered and Release take it; the worker
  // stays here until Release is called.
  void Hold(SceneBlueprint& blueprint) {
    std::unique_lock lock(mutex);
    entered = true;
    thread = std::this_thread::get_id();
    activationSteps = blueprint.onActivate.size();
    changed.notify_all();
    changed.wait(lock, [this] { return released; });
  }
  void WaitEntered() {
    std::unique_lock lock(mutex);
    // Testing the flag makes this return at once if the worker got there first.
    changed.wait(lock, [this] { return entered; });
  }
  void Release() {
    std::lock_guard lock(mutex);
    released = true;
    changed.notify_all();
  }
};

class SceneNavMeshTest : public NavigationTest {
 protected:
  SceneNavMeshTest() {
    TypeRegistry::Get().Register<NavMeshAtWakeProbe>();
    NavMeshAtWakeProbe::woken = 0;
    NavMeshAtWakeProbe::navMeshPresent = false;
  }
};

TEST_F(SceneNavMeshTest, AsyncLoadBakesOnTheWorkerAndActivatesWithTheNavMesh) {
  WorkerGate gate;
  // The preparer keeps a reference to the local gate, so the load has to get through it before
  // this test ends.
  engine.sceneState().AddPreparer([&gate](SceneBlueprint& blueprint) { gate.Hold(blueprint); });

  auto load = SceneManager::LoadSceneAsync(0);
  gate.WaitEntered();
  const float heldProgress = load->progress();
  // Frames alone must not activate the scene while the worker is held.
  for (int frame = 0; frame < 5; ++frame) engine.Step(0.02f, false);

  EXPECT_NE(gate.thread, std::this_thread::get_id());
  EXPECT_EQ(gate.activationSteps, 1u);  // the navmesh hand-over, queued by the bake before this preparer
  // Progress was read with the bake done and the gate closed, so it must have reached the half but
  // not the 0.9 checked next.
  EXPECT_GE(heldProgress, 0.5f);
  EXPECT_LT(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(NavMeshAtWakeProbe::woken, 0);

  gate.Release();
  // The worker finishes on its own time: frames go on until it has, within a wall-clock bound.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!load->isDone() && std::chrono::steady_clock::now() < giveUp) {
    engine.Step(0.02f, false);
    // Leaves the worker some time between frames instead of spinning.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(load->isDone());
  EXPECT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(NavMeshAtWakeProbe::woken, 1);
  EXPECT_TRUE(NavMeshAtWakeProbe::navMeshPresent);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "yard");
}

TEST_F(SceneNavMeshTest, SceneFileBakeFollowsPrefabsOverridesAndSettings) {
  ASSERT_TRUE(SceneManager::LoadScene(0));
  EXPECT_TRUE(NavMeshAtWakeProbe::navMeshPresent);
  const NavMeshData* mesh = navigation().navMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_FLOAT_EQ(mesh->settings().agentRadius, 0.4f);
  // The prefab's 10 m plane scaled by 2; the inactive ledge at 5 m adds nothing.
  EXPECT_NEAR(mesh->boundsMax().x - mesh->boundsMin().x, 20.0f, 1.0f);
  glm::vec3 hit;
  // The probe reaches from 5.5 down to 4.5, so it would find the ledge if that had been baked.
  EXPECT_FALSE(navigation().SamplePosition({0, 5.5f, 0}, 1.0f, hit));
  EXPECT_TRUE(navigation().SamplePosition({-6, 0, 0}, 0.5f, hit));
  // The rock, carved 3 m wide by the override (6 m after the prefab's scale).
  EXPECT_FALSE(navigation().SamplePosition({2.5f, 0, 0}, 0.3f, hit));
  // Beyond the carved edge even after the 0.4 m agent radius is kept clear.
  EXPECT_TRUE(navigation().SamplePosition({4.5f, 0, 0}, 0.3f, hit));

  NavMeshAgent* walker = FindEntity("Walker")->Get<NavMeshAgent>();
  EXPECT_FLOAT_EQ(walker->speed, 4.0f);
  walker->SetDestination({6, 0, 0});
  EXPECT_TRUE(StepUntil([&] { return FlatDistance(walker->transform().Position(), {6, 0, 0}) < 0.3f; }, 10.0f));
}

TEST_F(SceneNavMeshTest, BadNavigationFieldFailsTheLoadNamingFileAndPath) {
  LogCapture log;
  EXPECT_FALSE(SceneManager::LoadScene(1));
  EXPECT_TRUE(Logged(log, "scenes/bad_surface.json: /entities/0/components/0/shape"));
}

TEST_F(SceneNavMeshTest, ShapesBakeAtTheirHeights) {
  Ground({0, 0, 0}, {10, 2, 10}, NavSurfaceShape::Box);  // top at y = 1
  Entity* hill = Ground({20, 0, 0}, {10, 1, 10}, NavSurfaceShape::Heightfield);
  auto* field = hill->Get<NavMeshSurface>();
  field->heightColumns = 3;
  // Nine samples in 3 columns make 3 rows; the peak of 1 is the middle sample, above the hill's
  // centre at x = 20.
  field->heights = {0, 0, 0, 0.5f, 1, 0.5f, 0, 0, 0};
  Bake();

  glm::vec3 hit;
  ASSERT_TRUE(navigation().SamplePosition({0, 1, 0}, 0.5f, hit));
  EXPECT_NEAR(hit.y, 1.0f, 0.15f);
  ASSERT_TRUE(navigation().SamplePosition({20, 1, 0}, 0.5f, hit));
  EXPECT_NEAR(hit.y, 1.0f, 0.2f);
  // The box spans y from -1 to 1. Its underside must not count as ground, and the top is 2 m away,
  // out of the 0.5 m reach.
  EXPECT_FALSE(navigation().SamplePosition({0, -1, 0}, 0.5f, hit));
}

TEST_F(SceneNavMeshTest, NothingWalkableBakesNothing) {
  LogCapture log;
  // An obstacle only takes ground away, so alone it leaves nothing to bake.
  Wall({0, 0, 0}, {2, 2, 2});
  EXPECT_FALSE(navigation().Bake(SceneManager::GetActiveScene()));
  Entity* hill = Ground({0, 0, 0}, {10, 1, 10}, NavSurfaceShape::Heightfield);
  // Three samples cannot fill two rows, whatever the column count, as a row needs at least two.
  hill->Get<NavMeshSurface>()->heights = {0, 1, 2};
  EXPECT_FALSE(navigation().Bake(SceneManager::GetActiveScene()));
  EXPECT_TRUE(Logged(log, "expected heights to fill at least 2 rows"));
  EXPECT_EQ(navigation().navMesh(), nullptr);
}

}  // namespace
