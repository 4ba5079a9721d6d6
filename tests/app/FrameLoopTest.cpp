#include "app/FrameLoop.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/all/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Texture.h"
#include "support/display/OffscreenDisplay.h"

namespace {

// Counts frames and whether the application quit reached it.
class FrameCounter : public Component {
 public:
  static inline int updates = 0;
  static inline bool quit = false;
  static inline bool sawGl = false;
  void Update() override {
    ++updates;
    sawGl |= GpuContext::live();
  }
  void OnApplicationQuit() override { quit = true; }
};

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineTypes();
    FrameCounter::updates = 0;
    FrameCounter::quit = false;
    FrameCounter::sawGl = false;
    CreateEntity("counter")->Add<FrameCounter>();
  }
  Engine engine_;
};

TEST_F(FrameLoopTest, HeadlessRunsTheFramesWithoutGlAndShutsDown) {
  RunOptions options;
  options.headless = true;
  options.frames = 5;
  options.fixedDt = 0.02f;
  int before = 0;
  options.beforeFrame = [&] { ++before; };
  EXPECT_EQ(RunFrames(engine_, options), 0);
  EXPECT_EQ(FrameCounter::updates, 5);
  EXPECT_EQ(before, 5);
  EXPECT_FALSE(FrameCounter::sawGl);
  EXPECT_TRUE(FrameCounter::quit);
  EXPECT_NEAR(Time::time, 0.1f, 1e-4f);
}

TEST_F(FrameLoopTest, StopsWhenFinishedOrWhenTheGameQuits) {
  RunOptions options;
  options.headless = true;
  options.finished = [] { return FrameCounter::updates == 3; };
  EXPECT_EQ(RunFrames(engine_, options), 0);
  EXPECT_EQ(FrameCounter::updates, 3);

  Engine second;
  CreateEntity("counter")->Add<FrameCounter>();
  FrameCounter::updates = 0;
  options.finished = [&] {
    if (FrameCounter::updates == 2) second.RequestQuit();
    return false;
  };
  EXPECT_EQ(RunFrames(second, options), 0);
  EXPECT_EQ(FrameCounter::updates, 2);
}

TEST_F(FrameLoopTest, ScreenshotRendersOffscreenAndWritesThePng) {
  KeepVideoDriverLoaded();
  ASSERT_TRUE(SceneManager::LoadScene("gallery"));
  CreateEntity("counter")->Add<FrameCounter>();
  const std::filesystem::path dir = std::getenv("DR_TEST_TMP") ? std::getenv("DR_TEST_TMP") : "/tmp";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "frame_loop_gallery.png";
  std::filesystem::remove(file);
  RunOptions options;
  options.frames = 3;
  options.fixedDt = 1.0f / 60.0f;
  options.screenshot = file.string();
  options.width = 320;
  options.height = 180;
  ASSERT_EQ(RunFrames(engine_, options), 0);
  EXPECT_TRUE(FrameCounter::sawGl);
  std::string error;
  auto shot = Texture::LoadFile(file, &error);
  ASSERT_TRUE(shot) << error;
  EXPECT_EQ(shot->width(), 320);
  EXPECT_EQ(shot->height(), 180);
  // PNG rows run top-down: the sky is at the top of the picture, the ground below.
  const glm::vec4 top = shot->PixelAt(160, 175), bottom = shot->PixelAt(160, 5);
  EXPECT_GT(top.b, top.g);
  EXPECT_GT(bottom.g, bottom.b);
}

TEST_F(FrameLoopTest, ScreenshotOfAHeadlessRunFails) {
  RunOptions options;
  options.headless = true;
  options.screenshot = "never.png";
  EXPECT_EQ(RunFrames(engine_, options), 1);
  EXPECT_FALSE(std::filesystem::exists("never.png"));
}

}  // namespace
