#include "app/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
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
    fixedEnd = inputEnd;
    renderEnd = {};
  }
  void FixedStep(float) override { fixedEnd = Clock::now(); }
  void PostLateUpdate() override { updateEnd = Clock::now(); }
  void Render() override { renderEnd = Clock::now(); }
  Clock::time_point inputEnd, fixedEnd, updateEnd, renderEnd;
};

// Sums a second of frames and prints their averages as one line.
class FrameStats {
 public:
  void Add(const PhaseStartClock& start, const PhaseEndClock& end, Clock::time_point frameEnd,
           const RenderStats& render) {
    frame_ += Milliseconds(start.frameStart, frameEnd);
    physics_ += Milliseconds(end.inputEnd, end.fixedEnd);
    update_ += Milliseconds(end.fixedEnd, end.updateEnd);
    if (end.renderEnd != Clock::time_point{}) render_ += Milliseconds(start.renderStart, end.renderEnd);
    drawCalls_ += render.drawCalls;
    triangles_ += render.triangles;
    ++frames_;
  }
  void PrintEverySecond(Clock::time_point now) {
    if (Milliseconds(since_, now) >= 1000.0) Print(now);
  }
  // Prints what has gathered since the last line (the end of a run).
  void Print(Clock::time_point now) {
    if (frames_ == 0) return;
    const double n = frames_;
    const double fps = frames_ * 1000.0 / std::max(Milliseconds(since_, now), 1e-3);
    std::printf("frame %.2f ms (update %.2f, physics %.2f, render submission %.2f), %.0f fps, %.0f draw calls, %.0f triangles\n",
                frame_ / n, update_ / n, physics_ / n, render_ / n, fps, drawCalls_ / n, triangles_ / n);
    std::fflush(stdout);
    *this = FrameStats();
    since_ = now;
  }

 private:
  Clock::time_point since_ = Clock::now();
  double frame_ = 0, update_ = 0, physics_ = 0, render_ = 0, drawCalls_ = 0, triangles_ = 0;
  int frames_ = 0;
};

bool HasDisplayServer() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

DisplayOptions DisplayOptionsFor(const RunOptions& options) {
  DisplayOptions d;
  d.headless = options.headless;
  d.offscreen = !options.screenshot.empty() && !HasDisplayServer();
  d.fullscreen = options.fullscreen && !options.windowed;
  d.width = options.width;
  d.height = options.height;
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
  const auto& start = engine.System<PhaseStartClock>();
  const auto& end = engine.System<PhaseEndClock>();
  FrameStats stats;

  const bool wantsScreenshot = !options.screenshot.empty();
  const int frames = options.frames < 0 && wantsScreenshot ? 1 : options.frames;
  bool screenshotWritten = false;
  bool focused = true;
  Clock::time_point last = Clock::now();
  for (int frame = 0; frames < 0 || frame < frames; ++frame) {
    if (!display->PumpEvents(options.onEvent)) break;
    if (display->focused() != focused) {
      focused = display->focused();
      engine.SetPaused(!focused);
    }
    if (options.beforeFrame) options.beforeFrame();
    const Clock::time_point now = Clock::now();
    const float dt = options.fixedDt > 0.0f ? options.fixedDt : static_cast<float>(Milliseconds(last, now) / 1000.0);
    last = now;
    engine.Step(dt, !display->headless());

    const bool finished = options.finished && options.finished();
    const bool lastFrame = finished || engine.quitRequested() || (frames >= 0 && frame + 1 >= frames);
    if (lastFrame && wantsScreenshot) {
      screenshotWritten = display->WritePng(options.screenshot);
      if (!screenshotWritten) Log::Error("Screenshot: could not write " + options.screenshot);
    }
    display->Present();
    if (options.stats) {
      const Clock::time_point frameEnd = Clock::now();
      stats.Add(start, end, frameEnd, renderSystem.stats());
      stats.PrintEverySecond(frameEnd);
    }
    if (lastFrame) break;
  }
  if (options.stats) stats.Print(Clock::now());
  engine.Shutdown();
  renderSystem.AttachDisplay(nullptr);
  if (wantsScreenshot && !screenshotWritten) return 1;
  return 0;
}
