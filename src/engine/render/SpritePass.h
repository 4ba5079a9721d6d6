#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/FrameView.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/UiDraw.h"
#include "engine/render/UiOccluders.h"

class GpuContext;
class ParticleSystem;
class Texture;

// Alpha-blended textured triangles: canvases (screen and world space) and
// camera-facing particle billboards. Vertex storage is reused frame to frame.
class SpritePass {
 public:
  ~SpritePass();
  bool Build(std::string* error);
  // Screen-space canvases over the whole target, in the given order.
  void DrawScreenUi(const std::vector<const UiDrawList*>& lists, glm::ivec2 size, RenderStats& stats);
  // Marks at the near plane of the depth buffer where screen-space canvases of a
  // `size` target are fully opaque, so a camera's draws behind them are rejected
  // before shading. Leaves colour untouched and the viewport at the whole target.
  void DrawUiOccluders(const std::vector<const UiDrawList*>& lists, glm::ivec2 size);
  // World-space canvases seen by one camera, depth-tested against its scene.
  void DrawWorldUi(const std::vector<const UiDrawList*>& lists, const CameraView& view, RenderStats& stats);
  void DrawParticles(const std::vector<const ParticleSystem*>& systems, const CameraView& view, RenderStats& stats);
  // Draws a triangle into the bound target for every texture sampling the
  // canvases use, in each state they draw with (and the particles' two blends),
  // so a software rasteriser builds its shader variants now rather than in play.
  void WarmUp(const std::vector<const UiDrawList*>& screenLists, const std::vector<const UiDrawList*>& worldLists);

 private:
  struct ParticleVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
  };
  void DrawList(const UiDrawList& list, const glm::mat4& transform, const glm::ivec4& viewport, RenderStats& stats);
  void EnsureQuadIndices(size_t quads);
  void UploadUiVertices(const UiDrawList& list);
  void WarmTexture(const Texture* texture);

  ShaderProgram program_;
  int transform_ = -1;
  int texture_ = -1;
  ShaderProgram occluderProgram_;
  int occluderTransform_ = -1;
  int occluderTexture_ = -1;
  UiOccluders occluders_;
  unsigned uiVertexArray_ = 0, uiVertices_ = 0, uiIndices_ = 0;
  unsigned particleVertexArray_ = 0, particleVertices_ = 0, particleIndices_ = 0;
  size_t particleQuadCapacity_ = 0;
  std::weak_ptr<GpuContext> context_;
  std::vector<ParticleVertex> particleScratch_;
  std::vector<uint32_t> quadIndexScratch_;
  std::shared_ptr<Texture> softDot_;
  std::vector<uint64_t> warmed_;
  int warmState_ = 0;
};
