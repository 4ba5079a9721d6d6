#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "demos/sandbox/SandboxTypes.h"
#include "engine/all/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

// The shipped sandbox scene on the real assets with every engine type and the
// sandbox's demo components registered, stepped like a 60 fps headless run.
class SandboxTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterEngineTypes();
    RegisterSandboxTypes();
    AudioSystem::UseNullBackend();
  }

  SandboxTest() { InstallEngineServices(engine); }

  // Quits here, so the summary line the sandbox prints at quit stays out of the test output.
  void TearDown() override {
    testing::internal::CaptureStdout();
    engine.Shutdown();
    testing::internal::GetCapturedStdout();
  }

  void LoadSandbox() {
    ASSERT_TRUE(SceneManager::LoadScene("sandbox"));
    Run(1);
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame, false);
  }

  // Clicks through the main camera at the screen point of `world`, the way a
  // player's click arrives (pointer move and press, release a frame later).
  void ClickAt(const glm::vec3& world) {
    const glm::vec3 screen = Camera::main()->WorldToScreenPoint(world);
    Input::InjectPointerMove(glm::vec2(screen));
    Input::InjectPointerButton(0, true);
    Run(1);
    Input::InjectPointerButton(0, false);
    Run(1);
  }

  static int LinesWith(const LogCapture& log, std::string_view fragment) {
    int count = 0;
    for (const LogCapture::Line& line : log.Lines()) count += line.text.find(fragment) != std::string::npos;
    return count;
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  Engine engine;
};
