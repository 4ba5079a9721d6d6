#pragma once

// The engine's and the game's types registered once per program, with the silent audio
// backend, for tests and benches that load the game's scenes.
#include "engine/all/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "game/all/GameTypes.h"

inline void RegisterGameTypesOnce() {
  static const bool registered = [] {
    AudioSystem::UseNullBackend();
    RegisterEngineTypes();
    RegisterGameTypes();
    return true;
  }();
  (void)registered;
}
