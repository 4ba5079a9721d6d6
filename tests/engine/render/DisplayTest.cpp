/*
 * Checks opening, event handling, presenting and closing of displays, and how GPU objects fare
 * across them. Fixture tests use a display that is already open, while the others open their own
 * headless or offscreen one. Where a test attaches an engine to its own display, the engine is
 * created after the display and destroyed before it. Drawing is judged by the pixels read back and
 * by what was logged.
 */
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Mesh.h"

namespace {

TEST(DisplayTest, HeadlessDisplayHasNoWindowAndNoContext) {
  DisplayOptions options;
  options.headless = true;
  options.width = 640;
  options.height = 480;
  std::string error;
  auto display = Display::Open(options, &error);
  ASSERT_TRUE(display);
  EXPECT_TRUE(display->headless());
  EXPECT_EQ(display->size(), glm::ivec2(640, 480));
  // PumpEvents returns true as long as the program should go on, and it accepts an empty handler.
  // Reading pixels or writing a picture reports failure, as nothing was drawn.
  EXPECT_TRUE(display->PumpEvents(nullptr));
  std::vector<uint8_t> pixels;
  EXPECT_FALSE(display->ReadPixels(pixels));
  EXPECT_FALSE(display->WritePng("never.png"));
}

using OffscreenDisplayTest = OffscreenRenderTest;

TEST_F(OffscreenDisplayTest, OneDisplayAtATime) {
  DisplayOptions options;
  options.offscreen = true;
  std::string error;
  // The fixture's display is still open, so this one is refused with a null result and a message.
  EXPECT_EQ(Display::Open(options, &error), nullptr);
  EXPECT_EQ(error, "another display is already open");
  options.headless = true;
  EXPECT_TRUE(Display::Open(options, &error)) << "headless ones do not count";
}

TEST_F(OffscreenDisplayTest, PumpingForwardsEventsKeepsFullscreenKeysAndReportsClosing) {
  EXPECT_TRUE(display_->offscreen());
  EXPECT_EQ(display_->size(), glm::ivec2(kWidth, kHeight));
  auto key = [](SDL_Keycode code, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    return e;
  };
  // F11 and Alt+Return are the fullscreen keys and are swallowed. Return without Alt must still
  // reach the handler, so both the key and its modifier matter.
  std::vector<SDL_Event> events = {key(SDLK_F11, 0), key(SDLK_RETURN, KMOD_LALT), key(SDLK_a, 0), key(SDLK_RETURN, 0)};
  for (SDL_Event& e : events) SDL_PushEvent(&e);
  std::vector<SDL_Keycode> forwarded;
  EXPECT_TRUE(display_->PumpEvents([&](const SDL_Event& e) {
    // Other kinds of event may be waiting in SDL's queue, so only key presses are recorded.
    if (e.type == SDL_KEYDOWN) forwarded.push_back(e.key.keysym.sym);
  }));
  EXPECT_EQ(forwarded, (std::vector<SDL_Keycode>{SDLK_a, SDLK_RETURN}));
  EXPECT_FALSE(display_->fullscreen()) << "an offscreen display has no screen to fill";

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(display_->PumpEvents(nullptr));
}

// The shaders are kept to what GLSL ES 3.00 allows; an ES context proves it.
TEST_F(OffscreenDisplayTest, PresentingAFrameWaitsForTheOneBeforeIt) {
  auto drawFrame = [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, display_->framebuffer());
    // Repeated clears give the GPU some work, so a Present that did not wait would have a chance
    // to show.
    for (int i = 0; i < 20; ++i) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  };
  drawFrame();
  // The fence is signalled once the GPU has finished all commands issued before it, which here
  // means the first frame's.
  GLsync firstFrameDrawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  display_->Present();
  drawFrame();
  display_->Present();
  GLint status = 0;
  // This query reads the fence's state without waiting for it. The fence can therefore be
  // signalled only if the second Present, or something before it, held on until the first frame
  // was done.
  glGetSynciv(firstFrameDrawn, GL_SYNC_STATUS, 1, nullptr, &status);
  glDeleteSync(firstFrameDrawn);
  EXPECT_EQ(status, GL_SIGNALED) << "frames must not queue up behind an offscreen Present";
  drawFrame();
  display_->Present();  // closing with a frame still in flight is clean
}

TEST(GlesDisplayTest, ShadersBuildAndDrawOnAnEs3Context) {
  KeepVideoDriverLoaded();
  DisplayOptions options;
  options.offscreen = true;
  options.gles = true;
  options.width = 64;
  options.height = 64;
  std::string error;
  auto display = Display::Open(options, &error);
  ASSERT_TRUE(display) << error;
  ASSERT_NE(display->glDescription().find("OpenGL ES"), std::string::npos) << display->glDescription();
  {
    Engine engine;
    engine.System<RenderSystem>().AttachDisplay(display.get());
    AddCamera("camera", {0, 0, 0}, {0, 0, 1, 1});
    AddBox("lit", {-1, 0, -5}, {1, 1, 1}, Material::Create(MaterialKind::Lit, {1, 1, 1, 1}));
    AddBox("unlit", {1, 0, -5}, {1, 1, 1}, Material::Create(MaterialKind::Unlit, {1, 0, 0, 1}));
    UiDrawList list;
    list.AddQuad({0, 0}, {8, 8}, {0, 0}, {1, 1}, {0, 1, 0, 1}, nullptr);
    LogCapture log;
    engine.Step(0.016f, true);
    engine.System<RenderSystem>().SubmitUi(&list);
    // The UI list is submitted after Step, so this explicit Render draws the frame that holds it
    // and that is read back below.
    engine.System<RenderSystem>().Render();
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    // Two boxes of different materials and one UI list need at least three calls.
    EXPECT_GE(engine.System<RenderSystem>().stats().drawCalls, 3);
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(display->ReadPixels(pixels));
    // Rows run from the bottom up with four bytes per pixel, so index 1 is the green channel of
    // the bottom-left pixel.
    EXPECT_EQ(pixels[1], 255) << "the green UI quad in the bottom-left corner";
    // Row 32, column 45 of a 64-pixel row. The box's front face at x = 1 and depth 4.5 projects to
    // about 32 + 32 / (4.5 * tan(30°)) = 44.
    const size_t centreOfUnlit = (32u * 64u + 45u) * 4u;
    EXPECT_EQ(pixels[centreOfUnlit], 255);
  }
}

// GPU state belongs to the display's context: an engine without a display sees
// no context while another engine draws, and a mesh drawn in a closed display's
// context is uploaded afresh in the next one.
TEST(DisplayContextTest, GpuObjectsFollowTheContextTheyWereMadeIn) {
  KeepVideoDriverLoaded();
  // The mesh and the material are made before the loop so that they outlive the first display and
  // are drawn again in the second.
  const auto mesh = Mesh::Box({1, 1, 1});
  const auto red = Material::Create(MaterialKind::Unlit, {1, 0, 0, 1});
  for (int round = 0; round < 2; ++round) {
    std::string error;
    auto display = OpenOffscreenDisplay(64, 64, &error);
    ASSERT_TRUE(display) << error;
    Engine engine;
    engine.System<RenderSystem>().AttachDisplay(display.get());
    EXPECT_TRUE(GpuContext::live());
    {
      // While it exists, this engine without a display is the current one. It must be gone before
      // the scene is built, or the camera and box would be made in it.
      Engine bystander;
      EXPECT_FALSE(GpuContext::live());
    }
    AddCamera("camera", {0, 0, 0}, {0, 0, 0, 1});
    AddBox("box", {0, 0, -5}, {1, 1, 1}, red)->SetMesh(mesh);
    LogCapture log;
    engine.Step(0.016f, true);
    EXPECT_TRUE(log.Lines().empty());
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(display->ReadPixels(pixels));
    EXPECT_EQ(pixels[(32u * 64u + 32u) * 4u], 255) << "the box drawn in display " << round;
  }
}

}  // namespace
