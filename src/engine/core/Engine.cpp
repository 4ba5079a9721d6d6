#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/AssetCache.h"
#include "engine/core/Entity.h"
#include "engine/core/HookPass.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManagerState.h"
#include "platform/files/DataFolder.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

Engine* current = nullptr;
thread_local Engine* currentOnThread = nullptr;  // set by ThreadScope on workers

std::filesystem::path FindAssetsRoot() {
  if (const char* env = std::getenv("DR_ASSETS"); env && *env) return env;
  std::error_code ec;
  for (auto dir = std::filesystem::current_path(ec); !dir.empty(); dir = dir.parent_path()) {
    if (std::filesystem::exists(dir / "assets" / "build.json", ec)) return dir / "assets";
    if (dir == dir.parent_path()) break;
  }
  return "assets";
}

}  // namespace

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options)
    : assetsRoot_(options.assetsRoot.empty() ? FindAssetsRoot() : options.assetsRoot),
      dataFolder_(options.dataFolder.empty() ? platform::DataFolder::Default() : options.dataFolder),
      developmentBuild_(options.developmentBuild),
      prefs_(platform::MakeMemoryPreferenceStore()),
      assets_(std::make_unique<AssetCache>(assetsRoot_)),
      layers_(std::make_unique<LayerNames>()) {
  previous_ = current;
  current = this;
  // Start-up reads content through the current engine; an engine that fails to start
  // must not stay current once its members are gone.
  try {
    RegisterPrefabLoader();
    std::error_code ec;
    if (std::filesystem::exists(assetsRoot_ / "layers.json", ec)) Layers::LoadDefinitions("layers.json");
    sceneState_ = std::make_unique<SceneManagerState>(*this);
  } catch (...) {
    current = previous_;
    throw;
  }
}

Engine::~Engine() {
  Shutdown();
  sceneState_.reset();
  routines_.clear();
  systems_.clear();
  systemsByType_.clear();
  singletonSlots_.clear();
  assets_->Clear();
  current = previous_;
}

Engine& Engine::Current() {
  if (currentOnThread) return *currentOnThread;
  if (!current) {
    Log::Error("No engine is running");
    std::abort();
  }
  return *current;
}

bool Engine::HasCurrent() { return currentOnThread || current; }

Engine::ThreadScope::ThreadScope(Engine& engine) : previous_(currentOnThread) { currentOnThread = &engine; }
Engine::ThreadScope::~ThreadScope() { currentOnThread = previous_; }

void Engine::SetPaused(PauseReason reason, bool paused) {
  const auto bit = static_cast<uint8_t>(reason);
  pauseReasons_ = paused ? (pauseReasons_ | bit) : (pauseReasons_ & ~bit);
}

Ref<Component>& Engine::SingletonSlotByNumber(int number) {
  if (singletonSlots_.size() <= static_cast<size_t>(number)) singletonSlots_.resize(number + 1);
  return singletonSlots_[number];
}

std::filesystem::path Engine::dataFolder() const { return platform::DataFolder::Ensure(dataFolder_); }

platform::PreferenceStore& Engine::prefs() { return *prefs_; }
void Engine::SetPrefs(std::unique_ptr<platform::PreferenceStore> store) { prefs_ = std::move(store); }

void Engine::AddSystem(int typeNumber, std::unique_ptr<EngineSystem> system) {
  if (systemsByType_.size() <= static_cast<size_t>(typeNumber)) systemsByType_.resize(typeNumber + 1, nullptr);
  systemsByType_[typeNumber] = system.get();
  if (phaseDepth_ > 0) {
    // A system made while a phase runs joins the order afterwards, so that the
    // phase neither skips nor repeats one of the others.
    systemsAddedInPhase_.push_back(std::move(system));
    return;
  }
  auto at = std::upper_bound(systems_.begin(), systems_.end(), system->Order(),
                             [](int order, const auto& s) { return order < s->Order(); });
  systems_.insert(at, std::move(system));
}

void Engine::JoinSystemsAddedInPhase() {
  auto added = std::move(systemsAddedInPhase_);
  systemsAddedInPhase_.clear();
  for (auto& system : added) {
    auto at = std::upper_bound(systems_.begin(), systems_.end(), system->Order(),
                               [](int order, const auto& s) { return order < s->Order(); });
    systems_.insert(at, std::move(system));
  }
}

template <class Call>
void Engine::RunPhase(Call call) {
  ++phaseDepth_;
  for (auto& system : systems_) call(*system);
  if (--phaseDepth_ == 0 && !systemsAddedInPhase_.empty()) JoinSystemsAddedInPhase();
}

void Engine::ForEachSystem(void (EngineSystem::*phase)()) {
  RunPhase([phase](EngineSystem& s) { (s.*phase)(); });
}

void Engine::NotifySceneLoaded(Scene& scene) {
  RunPhase([&scene](EngineSystem& s) { s.OnSceneLoaded(scene); });
}

// Every system is asked each frame, so their preparations run side by side.
bool Engine::PrepareActivation(const Scene& staged) {
  bool ready = true;
  RunPhase([&staged, &ready](EngineSystem& s) { ready = s.PrepareActivation(staged) && ready; });
  return ready;
}

void Engine::NotifySceneUnloading(Scene& scene) {
  StopRoutinesOf(scene);
  RunPhase([&scene](EngineSystem& s) { s.OnSceneUnloading(scene); });
}

namespace {

// Starts loading a component a few ahead of the walk, and its entity's transform once
// the component itself has come, so a crowd's ticks wait for several misses at once.
void LoadAhead(const std::vector<Component*>& components, size_t i, size_t count) {
  constexpr size_t kComponentAhead = 8;
  constexpr size_t kEntityAhead = 4;
  constexpr size_t kComponentBytes = 128;
  if (i + kComponentAhead < count) PrefetchObject(components[i + kComponentAhead], kComponentBytes);
  if (i + kEntityAhead < count && components[i + kEntityAhead]) {
    components[i + kEntityAhead]->entity().LoadAhead();
  }
}

// Walks the components of every loaded scene that override `tick`; ones added during
// the walk wait for the next.
template <class Hook>
void Dispatch(TickHook tick, Hook hook) {
  for (Scene* scene : SceneManager::LoadedScenes()) {
    const auto& components = scene->Ticking(tick);
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
      LoadAhead(components, i, count);
      Component* c = components[i];
      if (c && c->isActiveAndEnabled()) hook(*c);
    }
  }
}

// Start runs for every live component that has not started, before its first
// FixedUpdate or Update.
void RunPendingStarts() {
  for (Scene* scene : SceneManager::LoadedScenes()) scene->RunPendingStarts();
}

}  // namespace

void Engine::Step(float realDelta, bool render) {
  inFrame_ = true;
  ++time_.frameCount;
  time_.unscaledDeltaTime = realDelta;
  time_.unscaledTime += realDelta;
  time_.realtimeSinceStartup += realDelta;
  const float scale = paused() ? 0.0f : time_.timeScale;
  time_.deltaTime = std::min(realDelta, time_.maximumDeltaTime) * scale;
  time_.time += time_.deltaTime;

  ForEachSystem(&EngineSystem::PreUpdate);
  RunPendingStarts();
  RunFixedSteps();
  RunPendingStarts();
  Dispatch(kTickUpdate, [](Component& c) {
    if (c.started_) c.Update();
  });
  TickRoutines();
  ForEachSystem(&EngineSystem::PostUpdate);
  Dispatch(kTickLateUpdate, [](Component& c) {
    if (c.started_) c.LateUpdate();
  });
  ForEachSystem(&EngineSystem::PostLateUpdate);
  if (render) ForEachSystem(&EngineSystem::Render);

  ProcessDestroyQueue();
  sceneState_->ApplyPendingChanges();
  ProcessDestroyQueue();
  ForEachSystem(&EngineSystem::EndFrame);
  inFrame_ = false;
}

void Engine::RunFixedSteps() {
  const float frameDelta = time_.deltaTime;
  fixedAccumulator_ += frameDelta;
  constexpr int kMaxStepsPerFrame = 8;
  // Tolerates the rounding of summed frame times, so 10 frames of 0.02 s make 10 steps of 0.02 s.
  auto due = [this] { return fixedAccumulator_ + 1e-5 * time_.fixedDeltaTime >= time_.fixedDeltaTime; };
  int steps = 0;
  while (time_.fixedDeltaTime > 0.0f && due() && steps < kMaxStepsPerFrame) {
    const float dt = time_.fixedDeltaTime;  // read each step: game code may change it at run time
    fixedAccumulator_ -= dt;
    time_.fixedTime += dt;
    time_.deltaTime = dt;
    Dispatch(kTickFixedUpdate, [](Component& c) {
      if (c.started_) c.FixedUpdate();
    });
    RunPhase([dt](EngineSystem& s) { s.FixedStep(dt); });
    ++steps;
  }
  if (steps == kMaxStepsPerFrame) fixedAccumulator_ = std::min<double>(fixedAccumulator_, time_.fixedDeltaTime);
  time_.deltaTime = frameDelta;
}

RoutineId Engine::Schedule(Component& owner, std::unique_ptr<AnyRoutine> routine) {
  ++owner.routineCount_;
  return BeginScheduled({&owner, nullptr, 0, std::move(routine)});
}

RoutineId Engine::ScheduleUnowned(Scene* scene, std::unique_ptr<AnyRoutine> routine) {
  return BeginScheduled({nullptr, scene, 0, std::move(routine)});
}

// Runs the routine to its first wait; 0 when it had no body or ended (or was stopped) there.
RoutineId Engine::BeginScheduled(ScheduledRoutine entry) {
  RoutinePromiseBase* promise = entry.routine ? entry.routine->Promise() : nullptr;
  if (!promise) {
    if (entry.owner) --entry.owner->routineCount_;
    return 0;
  }
  entry.id = nextRoutineId_++;
  const RoutineId id = entry.id;
  routines_.push_back(std::move(entry));
  const size_t index = routines_.size() - 1;
  const int outer = tickingRoutine_;
  tickingRoutine_ = static_cast<int>(index);
  promise->Begin();
  tickingRoutine_ = outer;
  auto& begun = routines_[index];
  if (begun.routine && (promise->done || begun.stopRequested)) Retire(begun);
  return begun.routine ? id : 0;
}

void Engine::Retire(ScheduledRoutine& entry) {
  entry.routine.reset();
  if (entry.owner) --entry.owner->routineCount_;
}

// A routine that is running right now goes once it suspends.
void Engine::StopScheduled(size_t index) {
  auto& entry = routines_[index];
  if (!entry.routine) return;
  if (static_cast<int>(index) == tickingRoutine_) {
    entry.stopRequested = true;
    return;
  }
  Retire(entry);
}

void Engine::StopRoutines(Component& owner, RoutineId id) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    auto& entry = routines_[i];
    if (entry.routine && entry.owner == &owner && (id == 0 || entry.id == id)) StopScheduled(i);
  }
}

void Engine::StopUnowned(RoutineId id) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i].owner == nullptr && routines_[i].id == id) StopScheduled(i);
  }
}

bool Engine::IsUnownedRunning(RoutineId id) const {
  return std::any_of(routines_.begin(), routines_.end(), [id](const ScheduledRoutine& r) {
    return r.routine && r.owner == nullptr && r.id == id && !r.stopRequested;
  });
}

void Engine::StopRoutinesOf(const Scene& scene) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i].owner == nullptr && routines_[i].scene == &scene) StopScheduled(i);
  }
}

void Engine::TickRoutines() {
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    if (!routines_[i].routine) continue;
    RoutinePromiseBase* promise = routines_[i].routine->Promise();
    tickingRoutine_ = static_cast<int>(i);
    bool done = promise->Tick();
    tickingRoutine_ = -1;
    auto& entry = routines_[i];
    if (entry.routine && (done || entry.stopRequested)) Retire(entry);
  }
  std::erase_if(routines_, [](const ScheduledRoutine& r) { return !r.routine; });
}

void Engine::EndHookPass() {
  if (--hookPassDepth_ > 0 || inFrame_) return;
  ProcessDestroyQueue();
  if (!shutDown_) sceneState_->ApplyPendingLoad();
}

void Engine::QueueDestroy(Entity& entity) {
  if (entity.destroyQueued_) return;
  entity.MarkStructureChanged();
  std::vector<Entity*> subtree{&entity};
  for (size_t i = 0; i < subtree.size(); ++i) {
    Entity* e = subtree[i];
    e->destroyQueued_ = true;
    for (auto& c : e->components_) c->destroyQueued_ = true;
    for (Entity* child : e->children_) subtree.push_back(child);
  }
  destroyQueue_.emplace_back(&entity);
  if (!inFrame_ && !inHookPass()) ProcessDestroyQueue();
}

void Engine::QueueDestroy(Component& component) {
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  component.entity().MarkStructureChanged();
  destroyQueue_.emplace_back(&component);
  if (!inFrame_ && !inHookPass()) ProcessDestroyQueue();
}

void Engine::ProcessDestroyQueue() {
  if (destroyQueue_.empty()) return;
  // What the hooks destroy joins the loop as a further batch; nothing is freed until
  // every batch has run its hooks, and each scene touched is swept once.
  HookPass pass;
  std::vector<std::pair<Scene*, RetiredObjects>> retired;
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> batch;
    batch.swap(destroyQueue_);
    RetireQueued(batch, retired);
  }
  for (auto& [scene, objects] : retired) {
    objects.Prepare();
    scene->RemoveRetired(objects);
  }
}

namespace {

// The queued entities with their subtrees, each once.
std::vector<Entity*> QueuedEntities(const std::vector<Ref<Object>>& batch) {
  std::vector<Entity*> entities;
  for (Object* object : batch) {
    auto* root = dynamic_cast<Entity*>(object);
    if (!root) continue;
    const size_t first = entities.size();
    entities.push_back(root);
    for (size_t i = first; i < entities.size(); ++i) {
      for (Entity* child : entities[i]->children()) entities.push_back(child);
    }
  }
  std::sort(entities.begin(), entities.end());
  entities.erase(std::unique(entities.begin(), entities.end()), entities.end());
  return entities;
}

// The batch's components in creation order: by entity, then by place on the entity.
std::vector<Component*> QueuedComponents(const std::vector<Ref<Object>>& batch, const std::vector<Entity*>& entities) {
  std::vector<std::pair<std::pair<uint64_t, size_t>, Component*>> keyed;
  auto add = [&keyed](Component* c) {
    const auto& siblings = c->entity().components();
    const auto at = std::find_if(siblings.begin(), siblings.end(), [c](auto& s) { return s.get() == c; });
    keyed.push_back({{c->entity().serial(), static_cast<size_t>(at - siblings.begin())}, c});
  };
  for (Entity* e : entities) {
    for (auto& c : e->components()) add(c.get());
  }
  for (Object* object : batch) {
    if (auto* c = dynamic_cast<Component*>(object)) add(c);
  }
  std::sort(keyed.begin(), keyed.end());
  keyed.erase(std::unique(keyed.begin(), keyed.end()), keyed.end());
  std::vector<Component*> ordered;
  ordered.reserve(keyed.size());
  for (auto& [key, c] : keyed) ordered.push_back(c);
  return ordered;
}

// What a scene retired so far in this pass (each scene sweeps only its own: a sweep frees).
RetiredObjects& RetiredIn(std::vector<std::pair<Scene*, RetiredObjects>>& retired, Scene& scene) {
  for (auto& [touched, objects] : retired) {
    if (touched == &scene) return objects;
  }
  return retired.emplace_back(&scene, RetiredObjects{}).second;
}

}  // namespace

// Runs OnDisable and OnDestroy for one batch, then marks it destroyed so its handles
// read false; the memory goes when the touched scenes are swept.
void Engine::RetireQueued(const std::vector<Ref<Object>>& batch,
                          std::vector<std::pair<Scene*, RetiredObjects>>& retired) {
  const std::vector<Entity*> entities = QueuedEntities(batch);
  const std::vector<Component*> components = QueuedComponents(batch, entities);
  for (Component* c : components) {
    if (!c->IsAlive()) continue;  // retired in an earlier batch
    if (c->activeAndEnabled_) c->SwitchOff();
    if (c->routineCount_ > 0) c->StopAllRoutines();
    if (c->awake_) c->OnDestroy();
  }
  for (Component* c : components) {
    c->MarkDestroyed();
    RetiredIn(retired, c->entity().scene()).components.push_back(c);
  }
  for (Entity* e : entities) {
    RetiredObjects& inScene = RetiredIn(retired, e->scene());
    for (auto& c : e->components_) {
      c->MarkDestroyed();  // also those added by the hooks
      inScene.components.push_back(c.get());
    }
    e->MarkDestroyed();
    inScene.entities.push_back(e);
  }
}

void Engine::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  sceneState_->WaitForWorkers();
  {
    HookPass pass;
    for (Scene* scene : SceneManager::LoadedScenes()) {
      const auto& components = scene->components();
      for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (c && c->awake_ && !c->destroyQueued_) c->OnApplicationQuit();
      }
    }
  }
  sceneState_->UnloadAll();
}
