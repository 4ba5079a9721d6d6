#pragma once

#include "engine/core/Engine.h"

// Brackets code that runs component hooks while it walks entities or components.
// Destruction and scene loads those hooks ask for outside a frame wait until the
// outermost pass ends, so no walk sees its containers freed or reshaped.
class HookPass {
 public:
  HookPass() : engine_(Engine::Current()) { engine_.BeginHookPass(); }
  ~HookPass() { engine_.EndHookPass(); }
  HookPass(const HookPass&) = delete;
  HookPass& operator=(const HookPass&) = delete;

 private:
  Engine& engine_;
};
