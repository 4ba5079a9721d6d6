#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"

class Engine;

// The scene manager's state inside one engine: the build list, the active and
// persistent scenes, a pending scene change and background loads.
class SceneManagerState {
 public:
  explicit SceneManagerState(Engine& engine);
  ~SceneManagerState();

  Scene& Active() { return *active_; }
  Scene& Persistent() { return *persistent_; }
  std::span<Scene* const> Loaded() const { return loaded_; }
  int64_t activations() const { return activations_; }
  Scene& CreateEmpty(std::string name);
  bool Load(int buildIndex);
  bool Load(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadAsync(int buildIndex);
  bool LoadingInBackground() const { return !background_.empty(); }
  const std::vector<std::string>& BuildList();
  void AddPreparer(SceneManager::Preparer preparer) { preparers_.push_back(std::move(preparer)); }
  // At the end of a frame: background loads and a scene change asked for in the frame
  // are staged and go live once every system is ready (see EngineSystem::PrepareActivation).
  void ApplyPendingChanges();
  // The pending scene change only (outside a frame, once the hook passes end).
  void ApplyPendingLoad();
  void WaitForWorkers();
  void UnloadAll();

 private:
  // A scene built from its blueprint, with every field and reference set, whose hooks
  // have not run: it goes live by replacing the active scene.
  struct StagedScene {
    std::unique_ptr<Scene> scene;
    std::vector<Entity*> built;
    std::vector<std::function<void(Scene&)>> onActivate;
  };
  struct Background {
    int buildIndex;
    std::shared_ptr<AsyncOperation> operation;
    std::future<std::optional<SceneBlueprint>> result;
    std::optional<StagedScene> staged;
  };
  std::optional<SceneBlueprint> Prepare(const std::string& assetPath, AsyncOperation* progress);
  bool Activate(SceneBlueprint blueprint, int buildIndex);
  std::optional<StagedScene> Stage(SceneBlueprint blueprint, int buildIndex);
  void GoLive(StagedScene staged);
  bool Advance(Background& job);
  bool Staging() const;
  void QueuePendingLoad();
  void AdvanceLoads();
  bool LoadPath(const std::string& assetPath, int buildIndex);
  void SetProgress(AsyncOperation* op, float value);
  void Finish(AsyncOperation& op);
  void SetActive(std::unique_ptr<Scene> scene);
  void Replace(std::unique_ptr<Scene> next);

  Engine& engine_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::array<Scene*, 2> loaded_{};
  int64_t activations_ = 0;
  std::optional<std::vector<std::string>> buildList_;
  std::vector<SceneManager::Preparer> preparers_;
  std::optional<std::pair<std::string, int>> pending_;
  std::vector<Background> background_;
};
