#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

class GpuContext;
union SDL_Event;
struct SDL_Window;

struct DisplayOptions {
  bool headless = false;   // no window, no GL: the loop runs and nothing is drawn
  bool offscreen = false;  // draw into an offscreen framebuffer (screenshots, tests)
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  bool vsync = true;
  bool gles = false;  // an OpenGL ES 3.0 context, as on Android
  std::string title = "Dusk Ridge";
};

// The game's window and its GL context. Offscreen displays draw into a
// framebuffer object of the requested size, through SDL's `offscreen` video
// driver (EGL) when there is no display server, else a hidden window.
// DR_VIDEO_DRIVER, when set, names the SDL video driver to use. One display
// (window or offscreen) is open at a time; headless ones do not count.
class Display {
 public:
  static std::unique_ptr<Display> Open(const DisplayOptions& options, std::string* error);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Handles window events (close, focus, resize, F11 and Alt+Enter for
  // fullscreen) and hands every other event to `forward`. False once the user
  // has asked to close the window.
  bool PumpEvents(const std::function<void(const SDL_Event&)>& forward);
  void Present();

  glm::ivec2 size() const;
  // Whether the window has the keyboard focus, as the last focus event said.
  bool focused() const { return focused_; }
  bool headless() const { return window_ == nullptr; }
  bool offscreen() const { return framebuffer_ != 0; }
  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool fullscreen);
  // The framebuffer the frame is drawn into (0: the window's own).
  unsigned framebuffer() const { return framebuffer_; }
  // e.g. "4.5 (Core Profile) Mesa 22.3.6 on llvmpipe"; empty when headless.
  const std::string& glDescription() const { return glDescription_; }
  // The GL context's bookkeeping while it lives; null when headless.
  const std::shared_ptr<GpuContext>& gpuContext() const { return gpuContext_; }

  // The last drawn frame as RGBA rows, bottom row first.
  bool ReadPixels(std::vector<uint8_t>& rgba) const;
  bool WritePng(const std::filesystem::path& file) const;

 private:
  Display() = default;
  bool CreateWindowAndContext(const DisplayOptions& options, bool hidden, std::string* error);
  bool CreateOffscreenTarget(glm::ivec2 size, std::string* error);
  void DestroyContext();
  bool HandleKey(const SDL_Event& event);
  void HandleWindowEvent(const SDL_Event& event);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::shared_ptr<GpuContext> gpuContext_;
  bool videoStarted_ = false;
  bool ownsContext_ = false;
  unsigned framebuffer_ = 0;
  unsigned colorBuffer_ = 0;
  unsigned depthBuffer_ = 0;
  // Offscreen, nothing throttles the frames as a swap does: each Present waits
  // for the frame before it, so at most one is in flight and the renderer
  // cannot queue seconds of work that a later frame then has to wait out.
  struct __GLsync* previousFrame_ = nullptr;
  glm::ivec2 headlessSize_{1280, 720};
  glm::ivec2 offscreenSize_{0, 0};
  bool focused_ = true;
  bool fullscreen_ = false;
  std::string glDescription_;
};
