#include <epoxy/gl.h>

#include "engine/render/GpuContext.h"
#include "engine/render/Texture.h"

unsigned Texture::GpuName() const {
  const std::shared_ptr<GpuContext>& context = GpuContext::Current();
  if (!GpuContext::Same(gpuContext_, context)) {
    gpuName_ = 0;
    gpuRevision_ = 0;
  }
  if (gpuName_ != 0 && gpuRevision_ == revision_) return gpuName_;
  if (gpuName_ != 0) {
    // Frames still being drawn may sample the old pixels: new ones go into a fresh
    // name, so the upload need not wait for those frames (as llvmpipe would).
    GpuContext::Release(gpuContext_, GpuContext::Kind::Texture, gpuName_);
    gpuName_ = 0;
  }
  if (gpuName_ == 0) {
    glGenTextures(1, &gpuName_);
    gpuContext_ = context;
  }
  glBindTexture(GL_TEXTURE_2D, gpuName_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  const bool mip = mipmaps && width_ > 1 && height_ > 1;
  if (mip) glGenerateMipmap(GL_TEXTURE_2D);
  const GLint mag = filter == Filter::Nearest ? GL_NEAREST : GL_LINEAR;
  const GLint min = !mip ? mag : filter == Filter::Nearest ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR;
  const GLint wrapMode = wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
  gpuRevision_ = revision_;
  return gpuName_;
}
