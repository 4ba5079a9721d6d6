/*
 * Holds GL names released on any thread until they can be deleted with their context current.
 * Release only queues under the mutex, while CollectGarbage and End do the deleting and so must
 * run where that context is current.
 */
#include "engine/render/GpuContext.h"

#include <epoxy/gl.h>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace {

void Free(GpuContext::Kind kind, GLuint name) {
  switch (kind) {
    case GpuContext::Kind::Texture: glDeleteTextures(1, &name); break;
    case GpuContext::Kind::Buffer: glDeleteBuffers(1, &name); break;
    case GpuContext::Kind::VertexArray: glDeleteVertexArrays(1, &name); break;
    case GpuContext::Kind::Program: glDeleteProgram(name); break;
    case GpuContext::Kind::Framebuffer: glDeleteFramebuffers(1, &name); break;
    case GpuContext::Kind::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
  }
}

}  // namespace

const std::shared_ptr<GpuContext>& GpuContext::Current() {
  return Engine::Current().System<RenderSystem>().gpuContext();
}

void GpuContext::Release(const std::weak_ptr<GpuContext>& madeIn, Kind kind, unsigned name) {
  if (name == 0) return;
  // Locking keeps the context object alive while the name is queued, and yields null once its
  // owners have gone.
  const auto context = madeIn.lock();
  if (!context) return;
  std::lock_guard lock(context->mutex_);
  if (!context->ended_) context->pending_.push_back({kind, name});
}

void GpuContext::CollectGarbage() {
  std::lock_guard lock(mutex_);
  FreePending();
}

void GpuContext::End() {
  std::lock_guard lock(mutex_);
  FreePending();
  // Set under the lock that emptied the queue, so no release can slip in between.
  ended_ = true;
}

void GpuContext::FreePending() {
  if (ended_) return;
  for (const PendingRelease& r : pending_) Free(r.kind, r.name);
  pending_.clear();
}
