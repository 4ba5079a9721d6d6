#include <epoxy/gl.h>
#include <stb_image_resize.h>

#include <algorithm>
#include <vector>

#include "engine/render/GpuContext.h"
#include "engine/render/Texture.h"

namespace {

// The smaller levels are made here rather than by glGenerateMipmap: Mesa's software renderer
// builds a shader for it on first use and takes a slow path for sizes that are not powers of
// two, which cost a drawn frame 80-100 ms when a page's first picture came up.
void UploadMipChain(int width, int height, const std::vector<uint8_t>& base) {
  const uint8_t* above = base.data();
  std::vector<uint8_t> previous;
  std::vector<uint8_t> level;
  for (int n = 1; width > 1 || height > 1; ++n) {
    const int w = std::max(1, width / 2);
    const int h = std::max(1, height / 2);
    level.resize(static_cast<size_t>(w) * h * 4);
    stbir_resize_uint8(above, width, height, 0, level.data(), w, h, 0, 4);
    glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    previous.swap(level);
    above = previous.data();
    width = w;
    height = h;
  }
}

}  // namespace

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
  if (mip) UploadMipChain(width_, height_, pixels_);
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
