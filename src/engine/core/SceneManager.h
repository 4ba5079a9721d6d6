#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Scene;
struct SceneBlueprint;

// Progress of a background scene load: parsing and preparation run on a worker
// (progress 0 -> 0.9), activation on the game thread at the end of a frame.
class AsyncOperation {
 public:
  float progress() const { return progress_.load(); }
  bool isDone() const { return done_.load(); }
  bool allowSceneActivation = true;

 private:
  friend class SceneManagerState;
  std::atomic<float> progress_{0.0f};
  std::atomic<bool> done_{false};
};

// Scenes by build index from assets/build.json (0 start-up, 1 menu, 2+m map m).
class SceneManager {
 public:
  using Preparer = std::function<void(SceneBlueprint&)>;

  static Scene& GetActiveScene();
  // A fresh empty scene that replaces the active one (tests, tools).
  static Scene& CreateScene(std::string name);
  // Loads by build index, by build-list name or by a scene file's stem under assets/scenes.
  // Inside a frame the scene is read at the end of the frame and goes live like a
  // background load once every system is ready for it (at once headless). False (with a
  // log line) when the scene does not exist or its file is bad; the current scene stays.
  static bool LoadScene(int buildIndex);
  static bool LoadScene(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // True while a background load, or a load asked for inside a frame, is not yet live (or given up).
  static bool loadingInBackground();
  static int sceneCountInBuildSettings();
  // How many times a scene has become the active one in this engine (a load, or a fresh scene).
  static int64_t activationCount();
  static std::string ScenePathByBuildIndex(int buildIndex);
  static int BuildIndexByName(std::string_view name);
  // The active scene, then the scene of entities kept across loads.
  static std::span<Scene* const> LoadedScenes();
  static Scene& PersistentScene();
  // Work run on every parsed scene before activation (on the worker for async loads).
  static void AddPreparer(Preparer preparer);
};
