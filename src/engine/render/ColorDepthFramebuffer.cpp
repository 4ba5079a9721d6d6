/*
 * Allocates the colour and depth-stencil storage of a framebuffer and attaches both to it, which
 * works only while that framebuffer is bound, since the attach call acts on the current
 * GL_FRAMEBUFFER.
 */
#include "engine/render/ColorDepthFramebuffer.h"

#include <epoxy/gl.h>

namespace {

unsigned AttachRenderbuffer(GLenum format, GLenum attachment, glm::ivec2 size) {
  unsigned name = 0;
  glGenRenderbuffers(1, &name);
  glBindRenderbuffer(GL_RENDERBUFFER, name);
  glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, name);
  return name;
}

}  // namespace

bool CreateColorDepthFramebuffer(glm::ivec2 size, unsigned& framebuffer, unsigned& color, unsigned& depth) {
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  color = AttachRenderbuffer(GL_RGBA8, GL_COLOR_ATTACHMENT0, size);
  // One packed renderbuffer serves as both depth and stencil, hence the combined attachment point.
  depth = AttachRenderbuffer(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT, size);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}
