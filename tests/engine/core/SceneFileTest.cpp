/*
 * Loads scenes and prefabs from JSON files and checks the live result, the timing of the load and
 * the refusal of bad files. Good files come from the fixtures directory; bad and oversized ones
 * are written to a temporary directory, which becomes the asset root for a while and is then
 * removed. A load called from a test body is complete on return, one called inside a frame waits
 * for the frame's end, and an async one is staged first and goes live in a later step. Probe's
 * journal shows when the hooks of a loaded scene begin to run.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Probe.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

// Built from the source directory, so the tests find their files whatever the working directory
// is.
std::filesystem::path FixtureRoot() { return std::filesystem::path(DR_SOURCE_DIR) / "tests/engine/core/fixtures"; }

int CountEntities(const Entity& root) {
  int count = 1;
  for (const Entity* child : root.children()) count += CountEntities(*child);
  return count;
}

class SceneFiles : public ::testing::Test {
 protected:
  SceneFiles() : engine(Engine::Options{FixtureRoot()}) {
    // Scene files name component types by text, so Probe must be registered before a file that
    // uses it is loaded.
    TypeRegistry::Get().Register<Probe>();
    Probe::journal = &journal;
  }
  // Runs before the members are destroyed, so the engine's teardown cannot log into the journal,
  // which goes first.
  ~SceneFiles() override { Probe::journal = nullptr; }
  Engine engine;
  std::vector<std::string> journal;
};

TEST_F(SceneFiles, LoadsEntitiesFieldsReferencesAndPrefabOverrides) {
  ASSERT_TRUE(SceneManager::LoadScene("yard"));
  Entity* hero = FindEntity("Hero");
  ASSERT_NE(hero, nullptr);
  auto* probe = hero->Get<Probe>();
  EXPECT_EQ(probe->label, "hero");
  EXPECT_FLOAT_EQ(probe->speed, 2.5f);
  EXPECT_FLOAT_EQ(hero->transform().Position().z, 3.0f);
  Entity* box = FindEntity("Box 1");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->tag, "Crate");
  EXPECT_EQ(probe->peer.Get(), box->Get<Probe>());
  Entity* lid = box->FindChild("Lid");
  EXPECT_EQ(probe->other.Get(), lid);
  EXPECT_FLOAT_EQ(lid->Get<Probe>()->speed, 9.0f);
  EXPECT_EQ(lid->Get<Probe>()->other.Get(), lid);  // prefab-internal ids resolve inside the copy
  // Index 0 is "yard" and index 1 is "empty"; the tests below load them by number.
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
}

TEST_F(SceneFiles, EveryFieldIsSetBeforeTheFirstAwakeAndInactiveOnesSleep) {
  SceneManager::LoadScene(0);
  // The entry reads "hero" and not the default "probe", so the label from the file was in place
  // before Awake ran.
  EXPECT_EQ(journal.front(), "hero.Awake");
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "sleeper.Awake"), 0);
}

TEST_F(SceneFiles, FileWrittenListenersCallOperationsWithTheirArguments) {
  SceneManager::LoadScene(0);
  auto* probe = FindEntity("Hero")->Get<Probe>();
  int runtimeCalls = 0;
  probe->onHit.AddListener([&] { ++runtimeCalls; });
  // The listener added just above is not counted: the two are those written in the file.
  EXPECT_EQ(probe->onHit.GetPersistentEventCount(), 2);
  probe->onHit.Invoke();
  EXPECT_EQ(FindEntity("Box 1")->Get<Probe>()->hits, 3);
  EXPECT_EQ(probe->label, "struck");
  EXPECT_EQ(runtimeCalls, 1);
}

TEST_F(SceneFiles, ASceneChangeDestroysTheOldSceneAndStaleHandlesReadFalse) {
  SceneManager::LoadScene(0);
  Ref<Probe> old = FindObjectOfType<Probe>();
  ASSERT_TRUE(old);
  SceneManager::LoadScene(1);
  EXPECT_FALSE(old);
  EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
}

TEST_F(SceneFiles, LoadInsideAFrameHappensAtItsEnd) {
  struct Loader : Component {
    void Update() override { SceneManager::LoadScene(1); }
  };
  CreateEntity("loader")->Add<Loader>();
  // The load replaces the scene that holds the Loader itself, so it has to wait until the frame's
  // updates are over.
  engine.Step(0.02f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "empty");
}

TEST_F(SceneFiles, AsyncLoadReportsProgressAndActivatesOnTheGameThread) {
  auto op = SceneManager::LoadSceneAsync(0);
  // With activation held back, progress stops at 0.9 and the operation is not done, however long
  // the loop below runs.
  op->allowSceneActivation = false;
  // The worker takes what the machine gives it: wait for its progress, not for a frame count.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (op->progress() < 0.9f && std::chrono::steady_clock::now() < deadline) {
    engine.Step(0.01f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(SceneManager::loadingInBackground());
  EXPECT_EQ(FindEntity("Hero"), nullptr);
  op->allowSceneActivation = true;
  engine.Step(0.01f);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(SceneManager::loadingInBackground());
  EXPECT_NE(FindEntity("Hero"), nullptr);
}

// Holds a staged scene back: it is built (no hook run) and waits, the old scene still
// active, until every system is ready.
struct HoldsActivation : EngineSystem {
  int framesToHold = 2;
  std::vector<std::string> staged;
  bool PrepareActivation(const Scene& scene) override {
    staged.push_back(scene.name);
    // The post-decrement compares the old value. Starting from 2, the calls see 2, 1 and 0, so the
    // third one answers ready.
    return framesToHold-- <= 0;
  }
};

TEST_F(SceneFiles, AStagedSceneGoesLiveOnlyOnceEverySystemIsReady) {
  auto& hold = engine.System<HoldsActivation>();
  auto op = SceneManager::LoadSceneAsync(0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Ends on the first call to PrepareActivation, so exactly one of the three calls is used up when
  // the checks begin.
  while (hold.staged.empty() && std::chrono::steady_clock::now() < deadline) {
    engine.Step(0.01f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(hold.staged, std::vector<std::string>{"yard"});
  engine.Step(0.01f);
  // The scene has been built by now, but an empty journal shows that no hook of it has run.
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(FindEntity("Hero"), nullptr);
  EXPECT_TRUE(SceneManager::loadingInBackground());
  EXPECT_FALSE(op->isDone());
  engine.Step(0.01f);
  EXPECT_EQ(hold.staged.size(), 3u);
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(FindEntity("Hero"), nullptr);
  EXPECT_EQ(journal.front(), "hero.Awake");
}

TEST_F(SceneFiles, ALoadAskedForInsideAFrameIsStagedTheSameWay) {
  struct Loader : Component {
    void Update() override {
      // The Loader goes on updating while the new scene is staged; the flag keeps it from asking
      // again each frame.
      if (!asked) asked = SceneManager::LoadScene(0);
    }
    bool asked = false;
  };
  auto& hold = engine.System<HoldsActivation>();
  // With 1, the call in the first step answers no and the one in the second step answers yes.
  hold.framesToHold = 1;
  CreateEntity("loader")->Add<Loader>();
  engine.Step(0.01f);
  EXPECT_EQ(hold.staged, std::vector<std::string>{"yard"});
  EXPECT_TRUE(SceneManager::loadingInBackground());
  EXPECT_EQ(FindEntity("Hero"), nullptr);
  engine.Step(0.01f);
  EXPECT_FALSE(SceneManager::loadingInBackground());
  EXPECT_NE(FindEntity("Hero"), nullptr);
}

TEST_F(SceneFiles, InstantiateCopiesAPrefabAndWakesItBeforeReturning) {
  auto prefab = Assets::Load<Prefab>("prefabs/crate.json");
  // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
  Entity* a = Instantiate(*prefab, glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0));
  Entity* b = Instantiate(*prefab);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "lid.Awake"), 2);
  // The reference must lead to the lid of this copy, not to that of the prefab or of the other
  // copy.
  EXPECT_EQ(a->FindChild("Lid")->Get<Probe>()->other.Get(), a->FindChild("Lid"));
}

TEST_F(SceneFiles, OverridesReplaceThePrefabsReferencesAndListenerLists) {
  ASSERT_TRUE(SceneManager::LoadScene("overrides"));
  auto* signal = FindEntity("Signal")->Get<Probe>();
  EXPECT_FALSE(signal->other);
  // An override's list takes the place of the prefab's list instead of adding to it, which is also
  // why Bulb gets no hit below.
  EXPECT_EQ(signal->onHit.GetPersistentEventCount(), 2);
  signal->onHit.Invoke();
  EXPECT_EQ(FindEntity("Target")->Get<Probe>()->hits, 3);
  EXPECT_EQ(FindEntity("Bulb")->Get<Probe>()->hits, 0);
}

struct BadFile {
  const char* text;
  // Text that the reported problem must contain: a JSON path, or the message itself where the file
  // does not parse and so has no path.
  const char* expectedPath;
};

// SceneFiles already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class BadSceneFiles : public SceneFiles, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSceneFiles, NameTheFileThePathAndWhatWasExpected) {
  // The process id keeps test processes that run at the same time out of each other's files.
  auto dir = std::filesystem::temp_directory_path() / ("dr-scenes-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::copy(FixtureRoot() / "prefabs", dir / "prefabs",
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
  // before it is validated.
  std::ofstream(dir / "scenes" / "bad.json") << GetParam().text;
  Assets::SetRoot(dir);
  auto problems = ValidateSceneFile("scenes/bad.json");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("scenes/bad.json"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find(GetParam().expectedPath), std::string::npos) << problems[0];
  LogCapture log;
  EXPECT_FALSE(SceneManager::LoadScene("bad"));
  Assets::SetRoot(FixtureRoot());
  std::filesystem::remove_all(dir);
}

// Paths point at the spot to correct: a misspelt field is reported under its own key instead of
// being ignored, and a field overridden twice is reported at the second override, index 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneFiles,
    ::testing::Values(
        BadFile{"{ not json", "expected well-formed JSON"}, BadFile{R"({"entities": 3})", "/entities"},
        BadFile{R"({"entities": [{"components": [{"type": "Nope"}]}]})", "/entities/0/components/0/type"},
        BadFile{R"({"entities": [{"components": [{"type": "Probe", "speed": "fast"}]}]})",
                "/entities/0/components/0/speed"},
        BadFile{R"({"entities": [{"components": [{"type": "Probe", "spede": 1}]}]})", "/entities/0/components/0/spede"},
        BadFile{R"({"entities": [{"components": [{"type": "Probe", "other": {"ref": "ghost"}}]}]})",
                "/entities/0/components/0/other"},
        BadFile{R"({"entities": [{"prefab": "prefabs/missing.json"}]})", "/entities/0/prefab"},
        BadFile{R"({"entities": [{"name": "x", "colour": 1}]})", "/entities/0/colour"},
        BadFile{R"({"entities": [{"prefab": "prefabs/crate.json", "overrides": [
                                {"component": "Probe", "fields": {"speed": 1}},
                                {"component": "Probe", "fields": {"speed": 2}}]}]})",
                "/entities/0/overrides/1/fields/speed"},
        BadFile{
            R"({"entities": [{"components": [{"type": "Probe", "onHit": [{"target": null, "component": "Probe", "operation": "Fly"}]}]}]})",
            "/entities/0/components/0/onHit/0/operation"}));

TEST_F(SceneFiles, ADeeplyNestedFileIsRefusedNotAStackOverflow) {
  auto dir = std::filesystem::temp_directory_path() / ("dr-deep-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "scenes");
  std::string text = R"({"entities": [)";
  // Each pass opens one object and one array, and the next loop closes the same number, so the
  // text is well formed and depth alone is the reason to refuse it.
  for (int i = 0; i < 20000; ++i) text += R"({"children": [)";
  for (int i = 0; i < 20000; ++i) text += "]}";
  text += "]}";
  std::ofstream(dir / "scenes" / "deep.json") << text;
  Assets::SetRoot(dir);
  auto problems = ValidateSceneFile("scenes/deep.json");
  // The root is restored and the files are removed before the assertions, because a failed ASSERT
  // leaves the test at once.
  Assets::SetRoot(FixtureRoot());
  std::filesystem::remove_all(dir);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("nested levels"), std::string::npos) << problems[0].substr(0, 200);
}

// Each level holds ten copies of the next: six levels ask for 111 111 entities.
TEST_F(SceneFiles, NestedPrefabsStopAtTheEntityBoundOfOneLoad) {
  auto dir = std::filesystem::temp_directory_path() / ("dr-fanout-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "prefabs");
  constexpr int kLevels = 6;
  for (int level = 0; level < kLevels; ++level) {
    std::string children;
    // The last level fails the first condition and gets an empty child list, which ends the
    // nesting.
    for (int i = 0; level + 1 < kLevels && i < 10; ++i) {
      children += std::string(i ? "," : "") + R"({"prefab": "prefabs/level)" + std::to_string(level + 1) + R"(.json"})";
    }
    std::ofstream(dir / "prefabs" / ("level" + std::to_string(level) + ".json"))
        << R"({"children": [)" + children + "]}";
  }
  std::ofstream(dir / "scenes" / "fanout.json") << R"({"entities": [{"prefab": "prefabs/level0.json"}]})";
  Assets::SetRoot(dir);
  // Drops prefabs cached under the previous root, so the names below are read from the new
  // directory; the second call does the same on the way back.
  Assets::ClearCache();
  auto problems = ValidateSceneFile("scenes/fanout.json");
  // Levels 2 to 5 give 1 + 10 + 100 + 1000 = 1111 entities, well under the bound, so the same
  // files load when started lower down.
  auto twoLevelsLess = Assets::Load<Prefab>("prefabs/level2.json");
  Entity* copy = InstantiatePrefab(*twoLevelsLess, nullptr, nullptr, nullptr);
  Assets::SetRoot(FixtureRoot());
  Assets::ClearCache();
  std::filesystem::remove_all(dir);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("expected at most 100000 entities from scenes/fanout.json with its prefabs expanded"),
            std::string::npos)
      << problems[0];
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(CountEntities(*copy), 1111);
}

TEST_F(SceneFiles, ABadSceneLeavesTheCurrentSceneInPlace) {
  SceneManager::LoadScene(0);
  LogCapture log;
  // Index 7 has no scene. The load must fail before anything of the current scene is destroyed, so
  // Hero is still found.
  EXPECT_FALSE(SceneManager::LoadScene(7));
  EXPECT_NE(FindEntity("Hero"), nullptr);
}

TEST_F(SceneFiles, DescribePrintsTheTreeWithFields) {
  std::string text = DescribeSceneFile("scenes/yard.json");
  EXPECT_NE(text.find("Hero [tag Player"), std::string::npos) << text;
  // Fields are printed as compact JSON, with no space after the colon.
  EXPECT_NE(text.find("\"speed\":2.5"), std::string::npos) << text;
  EXPECT_NE(text.find("Lid"), std::string::npos);
}

}  // namespace
