/*
 * Owns a framebuffer with colour and depth renderbuffers and copies its colour onto another
 * framebuffer. Prepare must succeed before BlitTo, and it reuses the objects while size and GL
 * context stay the same.
 */
#include "engine/render/ScaledTarget.h"

#include <epoxy/gl.h>

#include "engine/render/ColorDepthFramebuffer.h"
#include "engine/render/GpuContext.h"

ScaledTarget::~ScaledTarget() { Release(); }

void ScaledTarget::Release() {
  GpuContext::Release(context_, GpuContext::Kind::Framebuffer, framebuffer_);
  GpuContext::Release(context_, GpuContext::Kind::Renderbuffer, color_);
  GpuContext::Release(context_, GpuContext::Kind::Renderbuffer, depth_);
  framebuffer_ = color_ = depth_ = 0;
  size_ = {0, 0};
}

bool ScaledTarget::Prepare(glm::ivec2 size) {
  const auto& context = GpuContext::Current();
  if (framebuffer_ && size == size_ && GpuContext::Same(context_, context)) return true;
  // Comes before `context_` is replaced, since the old names belong to the old context.
  Release();
  context_ = context;
  size_ = size;
  const bool complete = CreateColorDepthFramebuffer(size, framebuffer_, color_, depth_);
  // Zeroing the names also makes the next Prepare try again, even at the same size.
  if (!complete) Release();
  return complete;
}

void ScaledTarget::BlitTo(unsigned framebuffer, glm::ivec2 size) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  // A blit is clipped by the scissor box of the draw framebuffer.
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, size.x, size.y);
}
