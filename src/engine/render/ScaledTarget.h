#pragma once

#include <memory>

#include <glm/glm.hpp>

class GpuContext;

// An offscreen colour and depth target the 3D view is drawn into at a fraction
// of the screen's size, then stretched onto the screen with linear filtering
// before the screen-space UI is drawn at full size. Fill-bound renderers (a
// software rasteriser, a phone's GPU) shade fewer pixels this way.
class ScaledTarget {
 public:
  ScaledTarget() = default;
  ~ScaledTarget();
  ScaledTarget(const ScaledTarget&) = delete;
  ScaledTarget& operator=(const ScaledTarget&) = delete;

  // Makes (or remakes, on a new size) the target; false when GL refuses it.
  bool Prepare(glm::ivec2 size);
  unsigned framebuffer() const { return framebuffer_; }
  glm::ivec2 size() const { return size_; }
  // Stretches the target over `framebuffer` (0: the window's) of `size`.
  void BlitTo(unsigned framebuffer, glm::ivec2 size) const;

 private:
  void Release();

  std::weak_ptr<GpuContext> context_;
  glm::ivec2 size_{0, 0};
  unsigned framebuffer_ = 0;
  unsigned color_ = 0;
  unsigned depth_ = 0;
};
