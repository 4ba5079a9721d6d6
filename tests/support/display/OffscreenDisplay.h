#pragma once

#include <memory>
#include <string>

#include "engine/render/Display.h"

// SDL unloads the GL driver with its last window, and Mesa leaves a little
// memory behind each time, which LeakSanitizer cannot name once the library is
// gone. Test programs that render keep SDL's video and GL library loaded
// throughout, as the game does for its one display. The video driver is
// DR_VIDEO_DRIVER, or "offscreen".
void KeepVideoDriverLoaded();

// An offscreen display of the given size for tests that render, or null with
// `error` set when the machine gives no GL context.
std::unique_ptr<Display> OpenOffscreenDisplay(int width, int height, std::string* error);
