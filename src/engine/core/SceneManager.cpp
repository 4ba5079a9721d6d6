/*
 * Keeps one active and one persistent scene and takes each load through the same steps: read and
 * prepare the file, build it into a separate scene, then swap that in and wake it. A load asked
 * for inside a frame or hook pass waits in `pending_`, and ApplyPendingChanges sends it down the
 * same path as background loads; otherwise it runs at once. Background threads only read and
 * prepare, while building and swapping happen in the thread that applies the changes. The static
 * SceneManager functions forward to the state held by the current engine.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/HookPass.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManagerState.h"

namespace {
SceneManagerState& State() { return Engine::Current().sceneState(); }

std::string StemOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }
}  // namespace

// Slot 0 of `loaded_` is the active scene and slot 1 the persistent one. Filling it here requires
// both scene members to be declared before it.
SceneManagerState::SceneManagerState(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      loaded_{active_.get(), persistent_.get()} {}

// Worker tasks use this object and its preparers, so they must end before the members are
// destroyed.
SceneManagerState::~SceneManagerState() { WaitForWorkers(); }

// Replace moves the old scene out first; otherwise this assignment would free it before its hooks
// had run.
void SceneManagerState::SetActive(std::unique_ptr<Scene> scene) {
  active_ = std::move(scene);
  loaded_[0] = active_.get();
  ++activations_;
}

// The list is created before the file is read, so a missing or malformed file is remembered as an
// empty list and not read again.
const std::vector<std::string>& SceneManagerState::BuildList() {
  if (buildList_) return *buildList_;
  buildList_.emplace();
  const std::filesystem::path file = Assets::Resolve("build.json");
  std::ifstream in(file);
  if (!in) return *buildList_;
  Json doc = Json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    Log::Error("build.json: /scenes: expected an array of scene paths");
    return *buildList_;
  }
  for (auto& entry : doc["scenes"]) {
    if (entry.is_string()) buildList_->push_back(entry.get<std::string>());
  }
  return *buildList_;
}

// The new scene is active while the old one's hooks run, so what they create lands there.
void SceneManagerState::Replace(std::unique_ptr<Scene> next) {
  // Announced while the old scene is still active and its entities are intact.
  engine_.NotifySceneUnloading(*active_);
  std::unique_ptr<Scene> old = std::move(active_);
  SetActive(std::move(next));
  old->DestroyAll();
}

// The active scene once the change and whatever its hooks asked for are done.
Scene& SceneManagerState::CreateEmpty(std::string name) {
  {
    // The block closes the pass before `active_` is read for the return value.
    HookPass pass;
    Replace(std::make_unique<Scene>(std::move(name), -1));
    engine_.NotifySceneLoaded(*active_);
  }
  return *active_;
}

void SceneManagerState::SetProgress(AsyncOperation* op, float value) {
  if (op) op->progress_.store(value);
}

// Progress is stored before done, so a thread that sees done also sees 1. Failed loads end here
// too: done means over, not successful.
void SceneManagerState::Finish(AsyncOperation& op) {
  op.progress_.store(1.0f);
  op.done_.store(true);
}

std::optional<SceneBlueprint> SceneManagerState::Prepare(const std::string& assetPath, AsyncOperation* progress) {
  try {
    SetProgress(progress, 0.1f);
    SceneBlueprint blueprint = ReadSceneFile(assetPath);
    SetProgress(progress, 0.5f);
    for (size_t i = 0; i < preparers_.size(); ++i) {
      preparers_[i](blueprint);
      SetProgress(progress, 0.5f + 0.4f * static_cast<float>(i + 1) / static_cast<float>(preparers_.size()));
    }
    SetProgress(progress, 0.9f);
    return blueprint;
  } catch (const std::exception& e) {
    Log::Error(std::string("Scene load failed: ") + e.what());
    return std::nullopt;
  }
}

// Builds beside the active scene, so a file that fails leaves the running scene untouched.
std::optional<SceneManagerState::StagedScene> SceneManagerState::Stage(SceneBlueprint blueprint, int buildIndex) {
  StagedScene staged{std::make_unique<Scene>(blueprint.name, buildIndex, blueprint.assetPath), {},
                     std::move(blueprint.onActivate)};
  try {
    staged.built = BuildScene(blueprint, *staged.scene);
  } catch (const std::exception& e) {
    Log::Error(std::string("Scene load failed: ") + e.what());
    return std::nullopt;
  }
  return staged;
}

// The order matters: activation steps attach their data before the first Awake can ask for it. The
// pass spans it all, so a LoadScene call from a hook is parked by LoadPath instead of replacing
// the scene midway.
void SceneManagerState::GoLive(StagedScene staged) {
  HookPass pass;
  Replace(std::move(staged.scene));
  for (auto& step : staged.onActivate) step(*active_);
  engine_.NotifySceneLoaded(*active_);
  WakeEntities(staged.built);
}

bool SceneManagerState::Activate(SceneBlueprint blueprint, int buildIndex) {
  std::optional<StagedScene> staged = Stage(std::move(blueprint), buildIndex);
  if (!staged) return false;
  GoLive(std::move(*staged));
  return true;
}

bool SceneManagerState::LoadPath(const std::string& assetPath, int buildIndex) {
  // True here means queued; a later failure shows only in the log. A second request made before
  // this one is picked up replaces it.
  if (engine_.inFrame() || engine_.inHookPass()) {
    pending_ = std::make_pair(assetPath, buildIndex);
    return true;
  }
  auto blueprint = Prepare(assetPath, nullptr);
  return blueprint && Activate(std::move(*blueprint), buildIndex);
}

bool SceneManagerState::Load(int buildIndex) {
  const auto& list = BuildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return false;
  }
  return LoadPath(list[buildIndex], buildIndex);
}

// Matches a file stem or a full listed path, and the first match wins. Scenes outside the list
// load with index -1.
bool SceneManagerState::Load(std::string_view name) {
  const auto& list = BuildList();
  for (size_t i = 0; i < list.size(); ++i) {
    if (StemOf(list[i]) == name || list[i] == name) return LoadPath(list[i], static_cast<int>(i));
  }
  const std::string loose = "scenes/" + std::string(name) + ".json";
  std::error_code ec;
  if (std::filesystem::exists(Assets::Resolve(loose), ec)) return LoadPath(loose, -1);
  Log::Error("Scene \"" + std::string(name) + "\" is neither in the build list nor under assets/scenes");
  return false;
}

std::shared_ptr<AsyncOperation> SceneManagerState::LoadAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  const auto& list = BuildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    // A bad index gives an operation that is already done, so callers need no null check.
    Finish(*op);
    return op;
  }
  std::string path = list[buildIndex];
  // The job keeps the operation alive next to its future, so the worker may hold a plain pointer.
  AsyncOperation* raw = op.get();
  background_.push_back({buildIndex, op, std::async(std::launch::async, [this, path, raw] {
                           const Engine::ThreadScope scope(engine_);
                           return Prepare(path, raw);
                         }),
                         std::nullopt});
  return op;
}

// A load asked for by the hooks of a scene going live here is queued in the same frame.
void SceneManagerState::ApplyPendingChanges() {
  QueuePendingLoad();
  AdvanceLoads();
  // The second round runs only when hooks in the first asked for a load. Stopping at two keeps
  // scenes that load each other on waking from looping here; a further request waits for the next
  // call.
  if (!pending_) return;
  QueuePendingLoad();
  AdvanceLoads();
}

void SceneManagerState::AdvanceLoads() {
  for (size_t i = 0; i < background_.size();) {
    if (!Advance(background_[i])) {
      ++i;
      continue;
    }
    // Looked up by index again because hooks run by Advance may have added jobs to the list.
    Finish(*background_[i].operation);
    background_.erase(background_.begin() + static_cast<long>(i));
  }
}

// A scene change asked for inside the frame is read now, on the game thread, and then
// goes live the way a background load does, after the loads asked for before it.
void SceneManagerState::QueuePendingLoad() {
  if (!pending_) return;
  auto [path, index] = *pending_;
  pending_.reset();
  std::promise<std::optional<SceneBlueprint>> read;
  // An already fulfilled result makes this job look like a finished background load, so Advance
  // needs no separate case for it.
  read.set_value(Prepare(path, nullptr));
  background_.push_back({index, std::make_shared<AsyncOperation>(), read.get_future(), std::nullopt});
}

bool SceneManagerState::Staging() const {
  return std::any_of(background_.begin(), background_.end(), [](const Background& job) { return job.staged.has_value(); });
}

// A finished background load is built into a staged scene (one at a time), which goes
// live once every system has prepared for it: at once headless, over a few frames
// while a renderer warms what it will draw. True when the job is over.
bool SceneManagerState::Advance(Background& job) {
  if (!job.staged) {
    const bool ready = job.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    // Until activation is allowed and no other scene is staged, the blueprint stays in the future
    // and is checked again on the next call.
    if (!ready || !job.operation->allowSceneActivation || Staging()) return false;
    std::optional<SceneBlueprint> blueprint = job.result.get();
    if (!blueprint) return true;
    job.staged = Stage(std::move(*blueprint), job.buildIndex);
    if (!job.staged) return true;
  }
  // A staged scene stays in the job across calls until the engine reports it ready.
  if (!engine_.PrepareActivation(*job.staged->scene)) return false;
  GoLive(std::move(*job.staged));
  return true;
}

void SceneManagerState::ApplyPendingLoad() {
  if (!pending_) return;
  auto [path, index] = *pending_;
  // Cleared before the load, so that a request made by the new scene's hooks is not wiped out
  // afterwards.
  pending_.reset();
  auto blueprint = Prepare(path, nullptr);
  if (blueprint) Activate(std::move(*blueprint), index);
}

void SceneManagerState::WaitForWorkers() {
  for (auto& job : background_) {
    // Advance takes the result with get(), which leaves the future invalid, and waiting on that is
    // not allowed.
    if (job.result.valid()) job.result.wait();
  }
  background_.clear();
}

void SceneManagerState::UnloadAll() {
  pending_.reset();
  engine_.NotifySceneUnloading(*active_);
  active_->DestroyAll();
  engine_.NotifySceneUnloading(*persistent_);
  persistent_->DestroyAll();
  // Entities the unloading hooks created go in further rounds; a few rounds bound a
  // hook that keeps making more, whose leftovers are freed without hooks.
  constexpr int kExtraRounds = 3;
  // With the calls above, each scene gets at most four rounds; the loop ends early once both are
  // empty.
  for (int round = 0; round < kExtraRounds && !(active_->entities().empty() && persistent_->entities().empty());
       ++round) {
    active_->DestroyAll();
    persistent_->DestroyAll();
  }
  active_->DiscardSilently();
  persistent_->DiscardSilently();
}

Scene& SceneManager::GetActiveScene() { return State().Active(); }
Scene& SceneManager::CreateScene(std::string name) { return State().CreateEmpty(std::move(name)); }
bool SceneManager::LoadScene(int buildIndex) { return State().Load(buildIndex); }
bool SceneManager::LoadScene(std::string_view name) { return State().Load(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) { return State().LoadAsync(buildIndex); }
bool SceneManager::loadingInBackground() { return State().LoadingInBackground(); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(State().BuildList().size()); }
int64_t SceneManager::activationCount() { return State().activations(); }
// An index outside the list gives an empty text without a log line.
std::string SceneManager::ScenePathByBuildIndex(int buildIndex) {
  const auto& list = State().BuildList();
  return buildIndex >= 0 && buildIndex < static_cast<int>(list.size()) ? list[buildIndex] : std::string();
}
// Compares stems only, so "menu" finds "scenes/menu.json" but the full path does not, unlike in
// Load.
int SceneManager::BuildIndexByName(std::string_view name) {
  const auto& list = State().BuildList();
  for (size_t i = 0; i < list.size(); ++i) {
    if (StemOf(list[i]) == name) return static_cast<int>(i);
  }
  return -1;
}
std::span<Scene* const> SceneManager::LoadedScenes() { return State().Loaded(); }
Scene& SceneManager::PersistentScene() { return State().Persistent(); }
void SceneManager::AddPreparer(Preparer preparer) { State().AddPreparer(std::move(preparer)); }
