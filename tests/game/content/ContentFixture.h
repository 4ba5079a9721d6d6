#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/all/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/particles/ParticleTypes.h"
#include "game/content/GameContentTypes.h"
#include "platform/TempFolder.h"

// The real assets folder (DR_ASSETS under CTest, else found upward from here).
inline std::filesystem::path ShippedAssets() {
  const char* env = std::getenv("DR_ASSETS");
  return env && *env ? std::filesystem::path(env) : std::filesystem::path("assets");
}

// Every engine type (the shipped scenes and prefabs use them all), with the
// render library's named as well: the catalogues' pictures, the scenes' cameras
// and the effect prefabs' particles are its types. Registration is idempotent.
inline void RegisterContentTestTypes() {
  RegisterEngineTypes();
  RegisterRenderTypes();
  RegisterParticleTypes();
  RegisterGameContentTypes();
}

// An engine over the shipped assets.
class ShippedContentTest : public ::testing::Test {
 protected:
  ShippedContentTest() { RegisterContentTestTypes(); }
  Engine engine{Engine::Options{ShippedAssets()}};
};

// A private copy of the shipped assets that a test may break, with an engine over it.
class AssetsCopy {
 public:
  AssetsCopy() { std::filesystem::copy(ShippedAssets(), folder_.Path(), std::filesystem::copy_options::recursive); }
  const std::filesystem::path& root() const { return folder_.Path(); }

  nlohmann::json Read(const std::string& assetPath) const {
    std::ifstream in(root() / assetPath);
    return nlohmann::json::parse(in);
  }
  void Write(const std::string& assetPath, const nlohmann::json& doc) const { WriteText(assetPath, doc.dump(2)); }
  void WriteText(const std::string& assetPath, const std::string& text) const {
    std::ofstream(root() / assetPath, std::ios::trunc) << text;
  }
  void Edit(const std::string& assetPath, const std::function<void(nlohmann::json&)>& change) const {
    nlohmann::json doc = Read(assetPath);
    change(doc);
    Write(assetPath, doc);
  }

 private:
  platform::testing::TempFolder folder_;
};
