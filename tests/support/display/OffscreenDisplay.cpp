/*
 * Opens displays for tests after taking one process-long hold on SDL's video subsystem and GL
 * library.
 */
#include "support/display/OffscreenDisplay.h"

#include <cstdlib>

#include <SDL.h>

void KeepVideoDriverLoaded() {
  // The static's initialiser runs once, so later calls take no further SDL references.
  static const bool loaded = [] {
    const char* driver = std::getenv("DR_VIDEO_DRIVER");
    // Must precede the init, which picks the driver; an empty variable counts as unset.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver && *driver ? driver : "offscreen");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  }();
  (void)loaded;
}

std::unique_ptr<Display> OpenOffscreenDisplay(int width, int height, std::string* error) {
  KeepVideoDriverLoaded();
  DisplayOptions options;
  options.offscreen = true;
  options.width = width;
  options.height = height;
  return Display::Open(options, error);
}
