#pragma once

#include <cstdint>

// The live GL context, if any. GPU objects remember the generation they were
// made in: a name from an older context is dead and must not be used or freed.
// Objects may be released from any thread; the names are freed on the render
// thread by CollectGarbage while their context is still current.
class GpuContext {
 public:
  enum class Kind { Texture, Buffer, VertexArray, Program, Framebuffer, Renderbuffer };

  static uint64_t Generation();  // 0 when no context is live
  static bool live() { return Generation() != 0; }
  static bool gles();
  static void Begin(bool gles);  // a context was just made current
  static void End();             // the context is about to go; pending names go with it
  static void Release(Kind kind, unsigned name, uint64_t generation);
  static void CollectGarbage();
};
