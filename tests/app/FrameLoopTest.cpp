#include "app/FrameLoop.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include <SDL.h>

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

// Records the scaled time each frame advanced.
class DeltaRecorder : public Component {
 public:
  static inline std::vector<float>* deltas = nullptr;
  void Update() override { deltas->push_back(Time::deltaTime()); }
};

void PushFocusEvent(bool gained) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&event);
}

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
  EXPECT_NEAR(Time::time(), 0.1f, 1e-4f);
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

// One frame of a focus script: what happens before it steps, and whether its
// scaled time should run. A focus event takes effect on the next frame.
struct FocusScriptFrame {
  std::optional<bool> pushFocusGained;
  std::optional<float> setTimeScale;
  bool runs;
};

TEST_F(FrameLoopTest, LosingFocusPausesTheWindowAndRegainingItNeverResumesThePausedGame) {
  setenv("DR_VIDEO_DRIVER", "offscreen", 0);
  KeepVideoDriverLoaded();
  const std::vector<FocusScriptFrame> script = {
      {{}, {}, true},      {false, {}, true},  // focus goes
      {{}, {}, false},                         // the window's pause
      {true, {}, false},                       // focus comes back
      {{}, {}, true},      {{}, 0.0f, false},  // the game pauses itself
      {false, {}, false},  {true, {}, false},  // focus back: the game's pause holds
      {{}, {}, false},     {{}, 1.0f, true},   // the game resumes
      {false, {}, true},   {{}, 0.0f, false},  // paused by the game while out of focus
      {{}, 1.0f, false},                       // resumed by the game: the window's pause still holds
      {true, 0.0f, false},                     // paused again, then focus comes back
      {{}, {}, false},
  };
  std::vector<float> deltas;
  DeltaRecorder::deltas = &deltas;
  CreateEntity("recorder")->Add<DeltaRecorder>();
  RunOptions options;
  options.frames = static_cast<int>(script.size());
  options.fixedDt = 0.1f;
  options.width = 64;
  options.height = 64;
  int frame = 0;
  options.beforeFrame = [&] {
    const FocusScriptFrame& step = script[frame++];
    if (step.pushFocusGained) PushFocusEvent(*step.pushFocusGained);
    if (step.setTimeScale) Time::SetTimeScale(*step.setTimeScale);
  };
  ASSERT_EQ(RunFrames(engine_, options), 0);
  DeltaRecorder::deltas = nullptr;
  ASSERT_EQ(deltas.size(), script.size());
  for (size_t i = 0; i < script.size(); ++i) {
    EXPECT_FLOAT_EQ(deltas[i], script[i].runs ? 0.1f : 0.0f) << "frame " << i;
  }
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(FrameLoopTest, ScreenshotOfAHeadlessRunFails) {
  RunOptions options;
  options.headless = true;
  options.screenshot = "never.png";
  EXPECT_EQ(RunFrames(engine_, options), 1);
  EXPECT_FALSE(std::filesystem::exists("never.png"));
}

}  // namespace
