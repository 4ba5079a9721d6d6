/*
 * Registers the types, gives the engine a preference store and turns a scene argument into a path
 * or a loaded scene. OpenPlayerStore chooses between the database in the data folder and a store
 * in memory by who asks, and its result says whether the program can go on. ScenePathOf and
 * LoadStartScene both try the argument as a whole number before they take it as a name.
 */
#include "app/GameSetup.h"

#include <charconv>
#include <iostream>

#include "demos/sandbox/SandboxTypes.h"
#include "engine/all/EngineTypes.h"
#include "engine/core/Assets.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/all/GameTypes.h"
#include "platform/prefs/PreferenceStore.h"

void RegisterAllTypes() {
  // The initialiser of a local static runs once, even with several threads calling, so later calls
  // register nothing.
  static const bool registered = [] {
    RegisterEngineTypes();
    RegisterGameTypes();
    RegisterSandboxTypes();
    return true;
  }();
  (void)registered;
}

PlayerStoreOpening OpenPlayerStore(Engine& engine, StoreUse use) {
  std::error_code ec;
  const auto folder = engine.dataFolder();
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::cerr << "duskridge: cannot use the data folder " << folder << ": " << ec.message() << "\n";
    return {};
  }
  if (use == StoreUse::Tour) {
    engine.SetPrefs(platform::MakeMemoryPreferenceStore());
    return {true, {}, {}};
  }
  std::string problem;
  auto store = platform::OpenSqlitePreferenceStore(folder / "prefs.db", &problem);
  if (!store && use == StoreUse::Tool) {
    std::cerr << "duskridge: " << problem << " Nothing done.\n";
    return {};
  }
  if (!store) {
    Log::Error(problem + " Progress will not be saved this session.");
    engine.SetPrefs(platform::MakeMemoryPreferenceStore());
    return {true, {}, problem};
  }
  // A store that did open can still come with a problem text, which goes back as movedAside;
  // notSaved is for a store that did not open.
  if (!problem.empty()) Log::Error(problem);
  engine.SetPrefs(std::move(store));
  return {true, problem, {}};
}

std::string ScenePathOf(const std::string& scene) {
  int index = 0;
  auto [end, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
  // The number has to use up the whole text: "3" is a build index, while "3b" stops at the b and
  // is looked up as a name.
  if (ec == std::errc() && end == scene.data() + scene.size()) return SceneManager::ScenePathByBuildIndex(index);
  if (int named = SceneManager::BuildIndexByName(scene); named >= 0) return SceneManager::ScenePathByBuildIndex(named);
  const std::string loose = "scenes/" + scene + ".json";
  try {
    std::error_code exists;
    // With an error code passed in, the file check returns false on failure instead of throwing.
    return std::filesystem::is_regular_file(Assets::Resolve(loose), exists) ? loose : std::string();
  } catch (const ContentError&) {
    return {};
  }
}

bool LoadStartScene(const std::string& scene) {
  if (scene.empty()) return SceneManager::LoadScene(0);
  int index = 0;
  auto [end, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
  if (ec == std::errc() && end == scene.data() + scene.size()) return SceneManager::LoadScene(index);
  return SceneManager::LoadScene(std::string_view(scene));
}
