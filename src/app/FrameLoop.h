#pragma once

#include <functional>
#include <string>

union SDL_Event;
class Display;
class Engine;

struct RunOptions {
  bool headless = false;  // no window, no GL, nothing drawn
  bool windowed = false;  // a window even where fullscreen is the default
  bool fullscreen = false;
  bool stats = false;        // frame timings on stdout: a line a second and one for the run
  int frames = -1;           // stop after this many frames; -1 runs until closed (one frame with a screenshot)
  std::string screenshot;    // write the last frame here as PNG (offscreen when there is no display)
  bool pictures = false;     // something takes pictures of frames (afterStep): draw them even without a display
  float fixedDt = 0.0f;      // seconds per frame; 0 follows the wall clock
  float renderScale = 1.0f;  // the 3D view's fraction of the window
  int width = 1280;
  int height = 720;
  std::function<void()> beforeFrame;
  std::function<void(const Display&)> afterStep;  // the frame is drawn and not yet presented
  std::function<bool()> finished;                 // true ends the run
  std::function<void(const SDL_Event&)> onEvent;  // window events for input
};

// Runs the engine frame by frame: window events, Engine::Step, present. Game
// time pauses while the window is out of focus (except in screenshot runs); that
// pause is the window's own and leaves the game's time scale alone. Stops when the window is closed,
// the game asks to quit, `finished` says so or after `frames`; then writes the
// screenshot (if asked) and shuts the engine down. Returns the process exit code.
int RunFrames(Engine& engine, const RunOptions& options);
