/*
 * Opens the display, then steps the engine and presents until a frame limit, a quit request, the
 * caller's own condition or the event pump ends the run. Two engine systems, ordered before and
 * after the others, stamp the clock inside each step, and their stamps become the frame's timings
 * when statistics are wanted. Each frame runs in a fixed order: events, focus, the caller's hook,
 * step, second hook, screenshot, present. The result is an exit code, 1 when the display can't
 * open or a wanted screenshot was not written.
 */
#include "app/FrameLoop.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "app/FrameStats.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Stamps the start of each phase of a frame; runs before every other system.
class PhaseStartClock : public EngineSystem {
 public:
  int Order() const override { return INT_MIN; }
  void PreUpdate() override { frameStart = Clock::now(); }
  void Render() override { renderStart = Clock::now(); }
  Clock::time_point frameStart, renderStart;
};

// Stamps the end of each phase of a frame; runs after every other system.
class PhaseEndClock : public EngineSystem {
 public:
  int Order() const override { return INT_MAX; }
  void PreUpdate() override {
    inputEnd = Clock::now();
    // A frame may run no fixed step; starting from the input stamp then makes its physics time 0
    // rather than a leftover from an earlier frame.
    fixedEnd = inputEnd;
    // The zero time point marks a frame that has not been drawn, which TimingsOf checks.
    renderEnd = {};
  }
  // Each fixed step overwrites the stamp, so with several in a frame the last one counts.
  void FixedStep(float) override { fixedEnd = Clock::now(); }
  void PostLateUpdate() override { updateEnd = Clock::now(); }
  void Render() override { renderEnd = Clock::now(); }
  Clock::time_point inputEnd, fixedEnd, updateEnd, renderEnd;
};

FrameTimings TimingsOf(const PhaseStartClock& start, const PhaseEndClock& end, Clock::time_point frameEnd,
                       const RenderStats& render) {
  FrameTimings t;
  t.frame = Milliseconds(start.frameStart, frameEnd);
  t.physics = Milliseconds(end.inputEnd, end.fixedEnd);
  t.update = Milliseconds(end.fixedEnd, end.updateEnd);
  // Without drawing, renderStart is still that of an older frame, so the render time is left
  // alone.
  if (end.renderEnd != Clock::time_point{}) t.render = Milliseconds(start.renderStart, end.renderEnd);
  t.drawCalls = render.drawCalls;
  t.triangles = render.triangles;
  return t;
}

void PrintLine(const std::string& line) {
  std::printf("%s\n", line.c_str());
  // Output to a pipe or file is buffered, so without the flush the lines would arrive late.
  std::fflush(stdout);
}

bool HasDisplayServer() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

DisplayOptions DisplayOptionsFor(const RunOptions& options) {
  DisplayOptions d;
  d.headless = options.headless;
  // Offscreen is the fallback for runs that take pictures with no display server; with one present
  // they use the ordinary display.
  d.offscreen = (!options.screenshot.empty() || options.pictures) && !HasDisplayServer();
  d.fullscreen = options.fullscreen && !options.windowed;
  d.width = options.width;
  d.height = options.height;
  // With a fixed time step the game's time doesn't follow the wall clock, so frames needn't wait
  // for the screen.
  d.vsync = options.fixedDt <= 0.0f;
  return d;
}

}  // namespace

int RunFrames(Engine& engine, const RunOptions& options) {
  std::string error;
  std::unique_ptr<Display> display = Display::Open(DisplayOptionsFor(options), &error);
  if (!display) {
    Log::Error("Display: " + error);
    engine.Shutdown();
    return 1;
  }
  RenderSystem& renderSystem = engine.System<RenderSystem>();
  renderSystem.AttachDisplay(display.get());
  renderSystem.SetRenderScale(options.renderScale);
  renderSystem.WarmUpNow(SceneManager::GetActiveScene());
  const auto& start = engine.System<PhaseStartClock>();
  const auto& end = engine.System<PhaseEndClock>();
  FrameStats stats;

  const bool wantsScreenshot = !options.screenshot.empty();
  // A run that takes pictures draws its frames whatever the desktop's focus does.
  const bool followsFocus = !wantsScreenshot && !options.pictures;
  // A screenshot without a frame limit means one frame; otherwise a negative count runs without
  // limit.
  const int frames = options.frames < 0 && wantsScreenshot ? 1 : options.frames;
  // The opening scene's first frame starts every component at once; its first picture
  // waits a frame, unless that frame is the only one.
  if (frames != 1) renderSystem.WarmOnlyNextFrame();
  bool screenshotWritten = false;
  const Clock::time_point runStart = Clock::now();
  Clock::time_point last = runStart, secondStart = runStart;
  bool sceneChangedLastFrame = false;
  int64_t framesSinceLoad = 0;
  for (int frame = 0; frames < 0 || frame < frames; ++frame) {
    // Leaving here skips the last-frame work below, so a screenshot still wanted is not written
    // and the run returns 1.
    if (!display->PumpEvents(options.onEvent)) break;
    if (followsFocus) engine.SetPaused(Engine::PauseReason::WindowFocus, !display->focused());
    if (options.beforeFrame) options.beforeFrame();
    const Clock::time_point now = Clock::now();
    const float dt = options.fixedDt > 0.0f ? options.fixedDt : static_cast<float>(Milliseconds(last, now) / 1000.0);
    last = now;
    // Comparing the count before and after the step shows a scene change that happened inside it.
    const int64_t scenesBefore = SceneManager::activationCount();
    engine.Step(dt, !display->headless());
    const bool sceneChanged = SceneManager::activationCount() != scenesBefore;
    if (options.afterStep) options.afterStep(*display);

    const bool finished = options.finished && options.finished();
    // Settled before presenting so that the screenshot can be taken from this very frame. With 3
    // frames, index 2 is the last, as 2 + 1 >= 3.
    const bool lastFrame = finished || engine.quitRequested() || (frames >= 0 && frame + 1 >= frames);
    if (lastFrame && wantsScreenshot) {
      screenshotWritten = display->WritePng(options.screenshot);
      if (!screenshotWritten) Log::Error("Screenshot: could not write " + options.screenshot);
    }
    const Clock::time_point presentStart = Clock::now();
    display->Present();
    if (options.stats) {
      const Clock::time_point frameEnd = Clock::now();
      FrameTimings timings = TimingsOf(start, end, frameEnd, renderSystem.stats());
      timings.present = Milliseconds(presentStart, frameEnd);
      // The first frame, a frame that changes scene and the one after it all count as loading, so
      // sinceLoad stays 0 through them and then runs 1, 2, 3.
      timings.sceneLoad = frame == 0 || sceneChanged || sceneChangedLastFrame;
      framesSinceLoad = timings.sceneLoad ? 0 : framesSinceLoad + 1;
      timings.sinceLoad = framesSinceLoad;
      stats.Add(timings);
      // Checked once a frame, so the span is usually a little over a second; its real length is
      // passed on, 1.016 for 1016 ms.
      if (Milliseconds(secondStart, frameEnd) >= 1000.0) {
        PrintLine(stats.TakeSecondLine(Milliseconds(secondStart, frameEnd) / 1000.0));
        secondStart = frameEnd;
      }
    }
    sceneChangedLastFrame = sceneChanged;
    if (lastFrame) break;
  }
  if (options.stats) {
    const Clock::time_point runEnd = Clock::now();
    // Reports the frames left over from an unfinished last second.
    if (stats.secondHasFrames()) PrintLine(stats.TakeSecondLine(Milliseconds(secondStart, runEnd) / 1000.0));
    PrintLine(stats.RunLine(Milliseconds(runStart, runEnd) / 1000.0));
  }
  // The display stays attached while the engine shuts down. It is detached before the function
  // returns and destroys it, so the render system isn't left with a dangling pointer.
  engine.Shutdown();
  renderSystem.AttachDisplay(nullptr);
  if (wantsScreenshot && !screenshotWritten) return 1;
  return 0;
}
