#include "engine/render/GpuContext.h"

#include <atomic>
#include <mutex>
#include <vector>

#include <epoxy/gl.h>

namespace {

struct PendingRelease {
  GpuContext::Kind kind;
  GLuint name;
};

struct ContextState {
  std::atomic<uint64_t> generation{0};
  uint64_t lastGeneration = 0;
  bool gles = false;
  std::mutex mutex;
  std::vector<PendingRelease> pending;
};

ContextState& State() {
  static ContextState state;
  return state;
}

void Free(const PendingRelease& r) {
  switch (r.kind) {
    case GpuContext::Kind::Texture: glDeleteTextures(1, &r.name); break;
    case GpuContext::Kind::Buffer: glDeleteBuffers(1, &r.name); break;
    case GpuContext::Kind::VertexArray: glDeleteVertexArrays(1, &r.name); break;
    case GpuContext::Kind::Program: glDeleteProgram(r.name); break;
    case GpuContext::Kind::Framebuffer: glDeleteFramebuffers(1, &r.name); break;
    case GpuContext::Kind::Renderbuffer: glDeleteRenderbuffers(1, &r.name); break;
  }
}

}  // namespace

uint64_t GpuContext::Generation() { return State().generation.load(std::memory_order_acquire); }

bool GpuContext::gles() { return State().gles; }

void GpuContext::Begin(bool gles) {
  ContextState& s = State();
  std::lock_guard lock(s.mutex);
  s.pending.clear();
  s.gles = gles;
  s.generation.store(++s.lastGeneration, std::memory_order_release);
}

void GpuContext::End() {
  ContextState& s = State();
  CollectGarbage();
  std::lock_guard lock(s.mutex);
  s.pending.clear();
  s.generation.store(0, std::memory_order_release);
}

void GpuContext::Release(Kind kind, unsigned name, uint64_t generation) {
  ContextState& s = State();
  if (name == 0 || generation == 0 || generation != Generation()) return;
  std::lock_guard lock(s.mutex);
  s.pending.push_back({kind, name});
}

void GpuContext::CollectGarbage() {
  ContextState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.generation == 0) return;
  for (const PendingRelease& r : s.pending) Free(r);
  s.pending.clear();
}
