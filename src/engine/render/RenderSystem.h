#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderStats.h"
#include "engine/render/UiDraw.h"

class Camera;
class Display;
class Light;
class MeshRenderer;
class RenderSettings;
class Renderer;

// Draws the frame in the Render phase: every enabled camera in depth order (its
// meshes batched by material, world-space canvases, particles), then the
// screen-space canvases in sort order. Without an attached display (headless)
// it keeps its bookkeeping and draws nothing.
class RenderSystem : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;
  int Order() const override { return 1000; }

  void AttachDisplay(Display* display);
  Display* display() const { return display_; }

  // Canvases hand in their geometry during PostLateUpdate; the list must stay
  // valid until the frame's Render phase is over.
  void SubmitUi(const UiDrawList* list);

  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  void Add(Light& light);
  void Remove(Light& light);
  void Add(RenderSettings& settings);
  void Remove(RenderSettings& settings);

  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const RenderSettings* settings() const;
  // Draw calls and triangles of the last rendered frame.
  const RenderStats& stats() const { return stats_; }

  void Render() override;
  void EndFrame() override;

 private:
  Display* display_ = nullptr;
  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<Light*> lights_;
  std::vector<RenderSettings*> settings_;
  std::vector<const UiDrawList*> uiLists_;
  RenderStats stats_;
  std::unique_ptr<Renderer> renderer_;
};
