#include "engine/render/ScaledTarget.h"

#include <epoxy/gl.h>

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
  Release();
  context_ = context;
  size_ = size;
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!complete) Release();
  return complete;
}

void ScaledTarget::BlitTo(unsigned framebuffer, glm::ivec2 size) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, size.x, size.y);
}
