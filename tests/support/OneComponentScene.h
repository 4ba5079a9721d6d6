#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/SceneFile.h"

// A scratch assets folder holding "scenes/bad.json", a scene of one entity with one component,
// for tests of how the scene validator refuses a field. The assets root goes back on destruction.
class OneComponentScene {
 public:
  OneComponentScene(const std::string& name, std::filesystem::path restoreRoot)
      : dir_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))),
        restoreRoot_(std::move(restoreRoot)) {
    std::filesystem::create_directories(dir_ / "scenes");
    Assets::SetRoot(dir_);
  }
  ~OneComponentScene() {
    Assets::SetRoot(restoreRoot_);
    std::filesystem::remove_all(dir_);
  }
  OneComponentScene(const OneComponentScene&) = delete;
  OneComponentScene& operator=(const OneComponentScene&) = delete;

  // Writes the scene with `componentJson` as its only component and returns the validator's problems.
  std::vector<std::string> Validate(const std::string& componentJson) const {
    std::ofstream(dir_ / "scenes" / "bad.json") << R"({"entities": [{"components": [)" << componentJson << "]}]}";
    return ValidateSceneFile("scenes/bad.json");
  }

 private:
  std::filesystem::path dir_;
  std::filesystem::path restoreRoot_;
};
