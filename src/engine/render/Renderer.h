#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawQueue.h"
#include "engine/render/FrameView.h"
#include "engine/render/MeshPass.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SpritePass.h"

// The GL side of the render system, made once a context is live: clears,
// viewports, and the passes of each camera in order (opaque meshes, world
// canvases, particles, transparent and see-through surfaces).
class Renderer {
 public:
  bool Build(std::string* error);
  // `occluders`: the screen-space canvases to be drawn over this target at its
  // size, whose opaque parts hide the cameras' scene (none when the scene is
  // drawn at another size than the canvases).
  void BeginFrame(unsigned framebuffer, glm::ivec2 size, const std::vector<const UiDrawList*>& occluders);
  void DrawCamera(const CameraView& view, const DrawQueue& queue, const SceneLighting& lighting,
                  const std::vector<const UiDrawList*>& worldUi, const std::vector<const ParticleSystem*>& particles,
                  RenderStats& stats);
  void DrawScreenUi(const std::vector<const UiDrawList*>& lists, glm::ivec2 size, RenderStats& stats);
  // Draws a triangle of every shading path the scene and canvases take into
  // `framebuffer` (a small target of the screen's formats), so a software
  // rasteriser builds its shader variants during a scene's load frame.
  void WarmUp(unsigned framebuffer, const std::vector<RenderObject>& objects,
              const std::vector<const UiDrawList*>& screenUi, const std::vector<const UiDrawList*>& worldUi);
  // The same for materials one at a time (a scene about to go live), between
  // BeginWarmUp and EndWarmUp; each builds only the shading paths not drawn before.
  void BeginWarmUp(unsigned framebuffer);
  void WarmMaterial(const Material& material) { meshes_.WarmMaterial(material); }
  void EndWarmUp();

 private:
  void Clear(const CameraView& view);
  glm::ivec2 size_{0};
  const std::vector<const UiDrawList*>* occluders_ = nullptr;
  MeshPass meshes_;
  SpritePass sprites_;
};
