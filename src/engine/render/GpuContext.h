#pragma once

#include <memory>
#include <mutex>
#include <vector>

// The bookkeeping of one GL context, owned by the display that made it. GPU
// objects keep a weak handle on the context they were made in: a name from a
// context that has gone is dead and must not be used or freed. Objects may be
// released from any thread; the names are freed on the render thread by
// CollectGarbage while their context is still current.
class GpuContext {
 public:
  enum class Kind { Texture, Buffer, VertexArray, Program, Framebuffer, Renderbuffer };

  explicit GpuContext(bool gles) : gles_(gles) {}
  GpuContext(const GpuContext&) = delete;
  GpuContext& operator=(const GpuContext&) = delete;

  // The context the current engine draws into; null when it has none (headless).
  static const std::shared_ptr<GpuContext>& Current();
  static bool live() { return Current() != nullptr; }
  // Whether `madeIn` is the context `context` (both empty counts as the same).
  static bool Same(const std::weak_ptr<GpuContext>& madeIn, const std::shared_ptr<GpuContext>& context) {
    return !madeIn.owner_before(context) && !context.owner_before(madeIn);
  }
  // Queues `name` for freeing in the context it was made in, if that context is still live.
  static void Release(const std::weak_ptr<GpuContext>& madeIn, Kind kind, unsigned name);

  bool gles() const { return gles_; }
  void CollectGarbage();
  // The context is about to go: pending names are freed, later releases dropped.
  void End();

 private:
  struct PendingRelease {
    Kind kind;
    unsigned name;
  };
  void FreePending();

  const bool gles_;
  std::mutex mutex_;
  std::vector<PendingRelease> pending_;
  bool ended_ = false;
};
