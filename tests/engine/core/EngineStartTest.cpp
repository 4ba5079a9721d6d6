/*
 * Starts engines on temporary asset folders that hold a layers.json and checks which contents are
 * accepted. For a bad file the constructor must throw with the file and JSON path in its message,
 * and the outer engine must be current again afterwards. A good file must make its names resolve
 * to their numbers.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"

namespace {

namespace fs = std::filesystem;

struct LayersCase {
  const char* text;
  // Follows directly after the file name in the expected message, as in "layers.json: /32:
  // expected a layer number".
  const char* error;
};

class BadLayers : public ::testing::TestWithParam<LayersCase> {
 protected:
  // The process id keeps test processes running side by side out of each other's folder.
  BadLayers() : root_(fs::temp_directory_path() / ("dr-layers-" + std::to_string(::getpid()))) {
    fs::create_directories(root_);
    std::ofstream(root_ / "layers.json") << GetParam().text;
  }
  ~BadLayers() override { fs::remove_all(root_); }
  fs::path root_;
};

// An engine that cannot start names the file and the path, and the engine that was
// current before it is current again (no dangling current engine).
TEST_P(BadLayers, StopTheEngineStartingAndLeaveThePreviousOneCurrent) {
  Engine outer;
  try {
    Engine engine(Engine::Options{.assetsRoot = root_});
    FAIL() << "the engine started";
  } catch (const ContentError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr(std::string("layers.json") + GetParam().error));
  }
  EXPECT_EQ(&Engine::Current(), &outer);
  EXPECT_EQ(Layers::NameToLayer("Past"), -1) << "the failed engine's layers stay its own";
}

// Covers a root that is no object, broken JSON, keys on either side of the valid range, a key with
// trailing letters, and a valid key whose value is not a string.
INSTANTIATE_TEST_SUITE_P(Cases, BadLayers,
                         ::testing::Values(LayersCase{R"(["Player"])", ": /: expected an object"},
                                           LayersCase{"{ not json", ": /: expected an object"},
                                           LayersCase{R"({"32": "Past"})", ": /32: expected a layer number"},
                                           LayersCase{R"({"-1": "Before"})", ": /-1: expected a layer number"},
                                           LayersCase{R"({"08x": "Odd"})", ": /08x: expected a layer number"},
                                           LayersCase{R"({"9": 9})", ": /9: expected a layer number"}));

TEST(GoodLayers, NameTheirLayers) {
  const fs::path root = fs::temp_directory_path() / ("dr-layers-good-" + std::to_string(::getpid()));
  fs::create_directories(root);
  std::ofstream(root / "layers.json") << R"({"8": "Player", "31": "Last"})";
  {
    // The inner block ends the engine before its asset folder is deleted.
    Engine engine(Engine::Options{.assetsRoot = root});
    EXPECT_EQ(Layers::NameToLayer("Player"), 8);
    EXPECT_EQ(Layers::NameToLayer("Last"), 31);
  }
  fs::remove_all(root);
}

}  // namespace
