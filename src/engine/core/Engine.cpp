#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/AssetCache.h"
#include "engine/core/Entity.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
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
  RegisterPrefabLoader();
  std::error_code ec;
  if (std::filesystem::exists(assetsRoot_ / "layers.json", ec)) Layers::LoadDefinitions("layers.json");
  sceneState_ = std::make_unique<SceneManagerState>(*this);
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

void Engine::NotifySceneUnloading(Scene& scene) {
  RunPhase([&scene](EngineSystem& s) { s.OnSceneUnloading(scene); });
}

namespace {

template <class Hook>
void Dispatch(Hook hook) {
  for (Scene* scene : SceneManager::LoadedScenes()) {
    auto& components = scene->components();
    const size_t count = components.size();  // components added during the pass wait for the next frame
    for (size_t i = 0; i < count; ++i) {
      Component* c = components[i];
      if (c && c->isActiveAndEnabled()) hook(*c);
    }
  }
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
  // Start runs for every live component that has not started, before its first
  // FixedUpdate or Update.
  auto start = [](Component& c) {
    if (!c.started_) {
      c.started_ = true;
      c.Start();
    }
  };
  Dispatch(start);
  RunFixedSteps();
  Dispatch(start);
  Dispatch([](Component& c) {
    if (c.started_) c.Update();
  });
  TickRoutines();
  ForEachSystem(&EngineSystem::PostUpdate);
  Dispatch([](Component& c) {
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
    Dispatch([](Component& c) {
      if (c.started_) c.FixedUpdate();
    });
    RunPhase([dt](EngineSystem& s) { s.FixedStep(dt); });
    ++steps;
  }
  if (steps == kMaxStepsPerFrame) fixedAccumulator_ = std::min<double>(fixedAccumulator_, time_.fixedDeltaTime);
  time_.deltaTime = frameDelta;
}

RoutineId Engine::Schedule(Component& owner, std::unique_ptr<AnyRoutine> routine) {
  RoutinePromiseBase* promise = routine->Promise();
  if (!promise) return 0;
  RoutineId id = nextRoutineId_++;
  routines_.push_back({&owner, id, std::move(routine)});
  ++owner.routineCount_;
  const size_t index = routines_.size() - 1;
  const int outer = tickingRoutine_;
  tickingRoutine_ = static_cast<int>(index);
  promise->Begin();
  tickingRoutine_ = outer;
  auto& entry = routines_[index];
  if (entry.routine && (promise->done || entry.stopRequested)) {
    entry.routine.reset();
    --owner.routineCount_;
  }
  return id;
}

void Engine::StopRoutines(Component& owner, RoutineId id) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    auto& entry = routines_[i];
    if (!entry.routine || entry.owner != &owner || (id != 0 && entry.id != id)) continue;
    if (static_cast<int>(i) == tickingRoutine_) {
      entry.stopRequested = true;  // it is running right now; it goes once it suspends
      continue;
    }
    entry.routine.reset();
    --owner.routineCount_;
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
    if (entry.routine && (done || entry.stopRequested)) {
      entry.routine.reset();
      --entry.owner->routineCount_;
    }
  }
  std::erase_if(routines_, [](const ScheduledRoutine& r) { return !r.routine; });
}

void Engine::QueueDestroy(Entity& entity) {
  if (entity.destroyQueued_) return;
  std::vector<Entity*> subtree{&entity};
  for (size_t i = 0; i < subtree.size(); ++i) {
    Entity* e = subtree[i];
    e->destroyQueued_ = true;
    for (auto& c : e->components_) c->destroyQueued_ = true;
    for (Entity* child : e->children_) subtree.push_back(child);
  }
  destroyQueue_.emplace_back(&entity);
  if (!inFrame_) ProcessDestroyQueue();
}

void Engine::QueueDestroy(Component& component) {
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  destroyQueue_.emplace_back(&component);
  if (!inFrame_) ProcessDestroyQueue();
}

void Engine::ProcessDestroyQueue() {
  // A hook that destroys more while this pass runs only queues it: the loop below
  // picks it up once the current pass has finished visiting its components.
  if (destroyQueue_.empty() || destroying_) return;
  destroying_ = true;
  std::vector<Ref<Object>> queue;
  queue.swap(destroyQueue_);
  std::vector<Scene*> touched;
  for (Object* object : queue) {
    if (!object) continue;
    if (auto* e = dynamic_cast<Entity*>(object)) {
      touched.push_back(&e->scene());
    } else if (auto* c = dynamic_cast<Component*>(object)) {
      touched.push_back(&c->entity().scene());
    }
  }
  for (Scene* scene : touched) {
    for (auto& e : scene->entities()) {
      for (auto& c : e->components()) {
        if (!c->destroyQueued_ || !c->IsAlive()) continue;
        if (c->activeAndEnabled_) {
          c->activeAndEnabled_ = false;
          c->OnDisable();
        }
        if (c->routineCount_ > 0) c->StopAllRoutines();
        if (c->awake_) c->OnDestroy();
        c->MarkDestroyed();
      }
    }
  }
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  for (Scene* scene : touched) scene->RemoveDestroyed();
  destroying_ = false;
  if (!destroyQueue_.empty()) ProcessDestroyQueue();  // OnDestroy may destroy more
}

void Engine::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  sceneState_->WaitForWorkers();
  for (Scene* scene : SceneManager::LoadedScenes()) {
    for (size_t i = 0; i < scene->components().size(); ++i) {
      Component* c = scene->components()[i];
      if (c && c->awake_ && !c->destroyQueued_) c->OnApplicationQuit();
    }
  }
  sceneState_->UnloadAll();
}
