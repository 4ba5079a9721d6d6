/*
 * Opens an SDL window with an OpenGL context, or an offscreen framebuffer, and presents, reads
 * back and saves the frames drawn there. Open tries one video driver after another and undoes each
 * failed attempt through DestroyContext, which the destructor uses too. A null window_ marks a
 * headless display and a non-zero framebuffer_ an offscreen one; the other methods branch on those
 * two. The file-wide displayOpen flag refuses a second window or offscreen display until the first
 * is destroyed.
 */
#include "engine/render/Display.h"

#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/render/ColorDepthFramebuffer.h"
#include "engine/render/GpuContext.h"
#include "platform/files/Files.h"

namespace {

bool HasDisplayServer() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// The SDL video drivers to try in turn; "" is SDL's own choice.
std::vector<std::string> DriverAttempts(bool offscreen) {
  // With the variable unset, an offscreen run under X11 tries "offscreen" and then "". A windowed
  // run with it set tries that one driver and has no fallback.
  const char* requested = std::getenv("DR_VIDEO_DRIVER");
  std::vector<std::string> drivers;
  if (requested && *requested) drivers.emplace_back(requested);
  if (offscreen) {
    drivers.emplace_back("offscreen");
    if (HasDisplayServer()) drivers.emplace_back("");  // a hidden window, e.g. under Xvfb
  } else if (drivers.empty()) {
    drivers.emplace_back("");
  }
  return drivers;
}

bool OffscreenRequested(const DisplayOptions& options) {
  const char* requested = std::getenv("DR_VIDEO_DRIVER");
  // Naming the offscreen driver in the environment turns offscreen drawing on, whatever the
  // options say.
  return options.offscreen || (requested && std::string(requested) == "offscreen");
}

void FlipRows(std::vector<uint8_t>& rgba, int width, int height) {
  const size_t row = static_cast<size_t>(width) * 4;
  // Swaps rows from both ends towards the middle: with height 5, rows 0 and 4 change places, then
  // 1 and 3, and row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    std::swap_ranges(rgba.begin() + y * row, rgba.begin() + (y + 1) * row, rgba.begin() + (height - 1 - y) * row);
  }
}

// SDL has one GL context current per thread; the game has one display at a time.
bool displayOpen = false;

// Has the callback signature stb_image_write asks for; `context` is the vector WritePng passes
// along.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* bytes = static_cast<uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::unique_ptr<Display> Display::Open(const DisplayOptions& options, std::string* error) {
  std::unique_ptr<Display> display(new Display());
  display->headlessSize_ = {options.width, options.height};
  // Returns before the displayOpen check and leaves ownsContext_ false, so a headless display
  // neither blocks another display nor clears its flag.
  if (options.headless) return display;
  if (displayOpen) {
    if (error) *error = "another display is already open";
    return nullptr;
  }

  const bool offscreen = OffscreenRequested(options);
  std::string reasons;
  for (const std::string& driver : DriverAttempts(offscreen)) {
    // SDL reads this hint while the video subsystem starts, so it has to be set before each
    // attempt.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
    std::string reason;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      reason = SDL_GetError();
    } else {
      // Set as soon as SDL has started, so that DestroyContext shuts the subsystem down even when
      // no window or context follows.
      display->videoStarted_ = true;
      if (display->CreateWindowAndContext(options, offscreen, &reason) &&
          (!offscreen || display->CreateOffscreenTarget({options.width, options.height}, &reason))) {
        Log::Info("Display: " + display->glDescription_ + ", " + SDL_GetCurrentVideoDriver() + " video" +
                  (offscreen ? ", drawing offscreen" : ""));
        displayOpen = true;
        // Makes this display the one whose DestroyContext clears displayOpen again.
        display->ownsContext_ = true;
        return display;
      }
      // Leaves no window, context or running subsystem behind, so the next driver starts afresh.
      display->DestroyContext();
    }
    reasons += (reasons.empty() ? "" : "; ") + (driver.empty() ? std::string("default") : driver) + " video: " + reason;
  }
  if (error) *error = "no OpenGL context could be created (" + reasons + ")";
  return nullptr;
}

Display::~Display() { DestroyContext(); }

bool Display::CreateWindowAndContext(const DisplayOptions& options, bool hidden, std::string* error) {
  // GL attributes are global to SDL and take effect when the window and context are created. They
  // are therefore reset to drop what an earlier attempt asked for, and set before
  // SDL_CreateWindow.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (hidden) {
    flags |= SDL_WINDOW_HIDDEN;
  } else {
    flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) {
    *error = SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_ || SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0) {
    *error = SDL_GetError();
    return false;
  }
  const int version = epoxy_gl_version();
  const bool isEs = !epoxy_is_desktop_gl();
  // epoxy reports 10 * major + minor, so 4.5 is 45; desktop GL needs at least 33 and ES at least
  // 30. The query needs a current context, so it comes after SDL_GL_MakeCurrent.
  if (version < (isEs ? 30 : 33)) {
    *error = "OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) + " is too old";
    return false;
  }
  glDescription_ = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " on " +
                   reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // Created only once the version is accepted; DestroyContext makes its GL deletes only when this
  // is set.
  gpuContext_ = std::make_shared<GpuContext>(isEs);
  // Applies to the current context. A hidden window gets interval 0 even when vsync is asked for.
  SDL_GL_SetSwapInterval(!hidden && options.vsync ? 1 : 0);
  fullscreen_ = !hidden && options.fullscreen;
  return true;
}

bool Display::CreateOffscreenTarget(glm::ivec2 size, std::string* error) {
  // A zero or negative side becomes 1, so 0 x 720 gives a 1 x 720 target.
  offscreenSize_ = glm::max(size, glm::ivec2(1));
  if (!CreateColorDepthFramebuffer(offscreenSize_, framebuffer_, colorBuffer_, depthBuffer_)) {
    *error = "the offscreen framebuffer is incomplete";
    return false;
  }
  return true;
}

// Tears down in reverse order of creation: GL objects, context, window, then the video subsystem.
// The context is made current first because GL deletes act on the current one, and End must free
// its queued names before the context goes. Each field is reset, so a second call, such as the
// destructor's after a failed attempt, does nothing more.
void Display::DestroyContext() {
  if (context_) {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    if (gpuContext_) {
      if (previousFrame_) glDeleteSync(previousFrame_);
      if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
      if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
      if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
      gpuContext_->End();
      gpuContext_.reset();
    }
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  }
  framebuffer_ = colorBuffer_ = depthBuffer_ = 0;
  previousFrame_ = nullptr;
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
  if (ownsContext_) displayOpen = false;
  ownsContext_ = false;
}

bool Display::PumpEvents(const std::function<void(const SDL_Event&)>& forward) {
  if (headless()) return true;
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      // A quit only clears the result; the loop goes on, so events queued behind it are still
      // handled.
      open = false;
      continue;
    }
    if (event.type == SDL_KEYDOWN && HandleKey(event)) continue;
    // Window events are noted here and still forwarded; only a quit and the fullscreen keys are
    // held back.
    if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event);
    if (forward) forward(event);
  }
  return open;
}

bool Display::HandleKey(const SDL_Event& event) {
  const SDL_Keycode key = event.key.keysym.sym;
  const bool toggle =
      key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT));
  if (!toggle) return false;
  // Holding the key sends repeats. They are consumed like the first press but do not toggle again,
  // which would make the window flicker between modes.
  if (!event.key.repeat) SetFullscreen(!fullscreen_);
  return true;
}

void Display::HandleWindowEvent(const SDL_Event& event) {
  if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
  if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
}

void Display::SetFullscreen(bool fullscreen) {
  if (!window_ || offscreen() || fullscreen == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    // Updated only when SDL accepts the switch, so after a failure fullscreen_ still matches the
    // window.
    fullscreen_ = fullscreen;
  } else {
    Log::Error(std::string("Display: fullscreen switch failed: ") + SDL_GetError());
  }
}

void Display::Present() {
  if (!window_) return;
  if (offscreen()) {
    // The fence marks the end of this frame's commands, and the flush sends them to the GPU before
    // the wait. The first Present finds no earlier fence and returns without waiting; the third
    // waits for the second's.
    GLsync frame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    if (previousFrame_) {
      glClientWaitSync(previousFrame_, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
      glDeleteSync(previousFrame_);
    }
    previousFrame_ = frame;
  } else {
    SDL_GL_SwapWindow(window_);
  }
}

glm::ivec2 Display::size() const {
  if (!window_) return headlessSize_;
  if (offscreen()) return offscreenSize_;
  int w = 0, h = 0;
  // Asks for pixels rather than window units, as the two differ on a high-DPI screen.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

bool Display::ReadPixels(std::vector<uint8_t>& rgba) const {
  if (!window_) return false;
  const glm::ivec2 s = size();
  rgba.resize(static_cast<size_t>(s.x) * s.y * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  // A window's frame is read from the back buffer, whose content is undefined after a swap, so it
  // has to be read before Present. GL_BACK is valid only for the default framebuffer, hence the
  // test.
  if (framebuffer_ == 0) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, s.x, s.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return glGetError() == GL_NO_ERROR;
}

bool Display::WritePng(const std::filesystem::path& file) const {
  std::vector<uint8_t> rgba;
  if (!ReadPixels(rgba)) return false;
  const glm::ivec2 s = size();
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // a screenshot is opaque
  FlipRows(rgba, s.x, s.y);                                   // PNG rows run top to bottom
  std::vector<uint8_t> png;
  // Encodes into memory first, so a failed encode returns before the file is touched.
  if (!stbi_write_png_to_func(AppendBytes, &png, s.x, s.y, 4, rgba.data(), s.x * 4)) return false;
  return platform::files::WriteBytesAtomic(file, png);
}
