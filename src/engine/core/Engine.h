#pragma once

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/TypeNumber.h"

namespace platform {
class PreferenceStore;
}
class AssetCache;
class Entity;
class LayerNames;
class Scene;
struct RetiredObjects;
class SceneManagerState;

// The running engine: scenes, the frame loop, routines, systems and the state
// game code reaches through the static facades (Time, Assets, Layers, Physics,
// SceneManager, PlayerPrefs, scene singletons), all of it owned here so that
// nothing outlives the engine. One engine is current at a time; tests create
// one per test.
class Engine {
 public:
  struct Options {
    std::filesystem::path assetsRoot{};  // empty: $DR_ASSETS, else an "assets" folder found upward
    std::filesystem::path dataFolder{};  // empty: the platform's default data folder
    bool developmentBuild = false;       // a development run: Debug::Break pauses
  };
  // Why the game clock stands still apart from the game's own pause (a time
  // scale of 0). Each reason is held and lifted on its own and none touches the
  // time scale, so a window regaining focus never resumes a game that is paused.
  // Overlay: something of the device's covers the whole game (a full-screen ad).
  enum class PauseReason : uint8_t { WindowFocus = 1 << 0, DebugBreak = 1 << 1, Overlay = 1 << 2 };
  // Makes an engine current on this thread while it lasts: a scene-loading
  // worker reads the assets and layers of the engine that started it.
  class ThreadScope {
   public:
    explicit ThreadScope(Engine& engine);
    ~ThreadScope();
    ThreadScope(const ThreadScope&) = delete;
    ThreadScope& operator=(const ThreadScope&) = delete;

   private:
    Engine* previous_;
  };
  Engine();
  explicit Engine(Options options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // One frame of `realDelta` wall seconds: input, fixed steps from scaled time,
  // Start/Update, routines, LateUpdate, rendering, then deferred destruction and
  // scene changes.
  void Step(float realDelta, bool render = true);
  // Delivers OnApplicationQuit to every component, then unloads every scene.
  void Shutdown();
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  void SetPaused(PauseReason reason, bool paused);
  bool paused() const { return pauseReasons_ != 0; }
  bool paused(PauseReason reason) const { return (pauseReasons_ & static_cast<uint8_t>(reason)) != 0; }
  bool inFrame() const { return inFrame_; }

  const std::filesystem::path& assetsRoot() const { return assetsRoot_; }
  bool developmentBuild() const { return developmentBuild_; }
  platform::PreferenceStore& prefs();
  void SetPrefs(std::unique_ptr<platform::PreferenceStore> store);
  TimeState& time() { return time_; }
  AssetCache& assets() { return *assets_; }
  LayerNames& layers() { return *layers_; }
  // The folder of the player's progress and settings, created when missing.
  std::filesystem::path dataFolder() const;
  // Where the scene singleton of type T keeps its instance in this engine. The
  // reference lasts until the next call.
  template <class T>
  Ref<Component>& SingletonSlot() {
    return SingletonSlotByNumber(TypeNumber<SingletonFamily, T>());
  }

  template <class T>
  T& System();
  template <class T>
  T* FindSystem() const;

  SceneManagerState& sceneState() { return *sceneState_; }

  // Lifecycle bookkeeping used by entities, scenes and the loaders.
  void SuspendLifecycle() { ++lifecycleSuspended_; }
  void ResumeLifecycle() { --lifecycleSuspended_; }
  bool lifecycleSuspended() const { return lifecycleSuspended_ > 0; }
  // Hook passes (see HookPass): outside a frame, destruction and scene loads asked
  // for inside one run when the outermost pass ends.
  void BeginHookPass() { ++hookPassDepth_; }
  void EndHookPass();
  bool inHookPass() const { return hookPassDepth_ > 0; }
  // Flags the entity's subtree (or the component) as going, and destroys it at the
  // end of the frame, or at once outside a frame and outside any hook pass.
  void QueueDestroy(Entity& entity);
  void QueueDestroy(Component& component);
  RoutineId Schedule(Component& owner, std::unique_ptr<AnyRoutine> routine);
  void StopRoutines(Component& owner, RoutineId id);  // id 0: every routine of owner
  // Routines no component owns (behind `Routines::`): they end with `scene` when it
  // unloads, or run until they finish when `scene` is null.
  RoutineId ScheduleUnowned(Scene* scene, std::unique_ptr<AnyRoutine> routine);
  void StopUnowned(RoutineId id);
  bool IsUnownedRunning(RoutineId id) const;
  void ForEachSystem(void (EngineSystem::*phase)());
  void NotifySceneLoaded(Scene& scene);
  void NotifySceneUnloading(Scene& scene);
  // Asks every system whether `staged` may go live now (see EngineSystem::PrepareActivation).
  bool PrepareActivation(const Scene& staged);

 private:
  struct SingletonFamily;
  struct ScheduledRoutine {
    Component* owner;  // null: started through Routines::
    Scene* scene;      // unowned routines: the scene they end with, null when kept
    RoutineId id;
    std::unique_ptr<AnyRoutine> routine;
    bool stopRequested = false;
  };
  Ref<Component>& SingletonSlotByNumber(int number);
  void AddSystem(int typeNumber, std::unique_ptr<EngineSystem> system);
  void JoinSystemsAddedInPhase();
  template <class Call>
  void RunPhase(Call call);
  void RunFixedSteps();
  void TickRoutines();
  RoutineId BeginScheduled(ScheduledRoutine entry);
  void StopScheduled(size_t index);
  void StopRoutinesOf(const Scene& scene);
  static void Retire(ScheduledRoutine& entry);
  void ProcessDestroyQueue();
  void RetireQueued(const std::vector<Ref<Object>>& queue, std::vector<std::pair<Scene*, RetiredObjects>>& retired);

  std::filesystem::path assetsRoot_;
  std::filesystem::path dataFolder_;
  bool developmentBuild_ = false;
  std::unique_ptr<platform::PreferenceStore> prefs_;
  TimeState time_;
  std::unique_ptr<AssetCache> assets_;
  std::unique_ptr<LayerNames> layers_;
  std::vector<Ref<Component>> singletonSlots_;  // by TypeNumber<SingletonFamily, T>
  std::unique_ptr<SceneManagerState> sceneState_;
  std::vector<EngineSystem*> systemsByType_;  // by TypeNumber<EngineSystem, T>
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<std::unique_ptr<EngineSystem>> systemsAddedInPhase_;  // joined once the phase ends
  int phaseDepth_ = 0;
  std::vector<ScheduledRoutine> routines_;
  RoutineId nextRoutineId_ = 1;
  int tickingRoutine_ = -1;
  std::vector<Ref<Object>> destroyQueue_;
  double fixedAccumulator_ = 0.0;
  int lifecycleSuspended_ = 0;
  int hookPassDepth_ = 0;
  bool quitRequested_ = false;
  uint8_t pauseReasons_ = 0;
  bool inFrame_ = false;
  bool shutDown_ = false;
  Engine* previous_ = nullptr;
};

template <class T>
T& Engine::System() {
  if (T* found = FindSystem<T>()) return *found;
  auto system = std::make_unique<T>();
  T* raw = system.get();
  AddSystem(TypeNumber<EngineSystem, T>(), std::move(system));
  return *raw;
}

template <class T>
T* Engine::FindSystem() const {
  const auto number = static_cast<size_t>(TypeNumber<EngineSystem, T>());
  return number < systemsByType_.size() ? static_cast<T*>(systemsByType_[number]) : nullptr;
}
