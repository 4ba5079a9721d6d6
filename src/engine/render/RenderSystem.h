#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/FrameView.h"
#include "engine/render/MeshCache.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RendererRegistry.h"
#include "engine/render/ScaledTarget.h"
#include "engine/render/UiDraw.h"

class Camera;
class Display;
class GpuContext;
class Light;
class Material;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;
class Renderer;
class Scene;

// Draws the frame in the Render phase: every enabled camera in depth order
// (its meshes batched by material, then world-space canvases, particles,
// transparent and see-through surfaces), then the screen-space canvases in sort
// order. World-space canvases are drawn by cameras that see the "UI" layer.
// Without an attached display (headless) it keeps its bookkeeping and draws
// nothing, never touching GL.
class RenderSystem : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;
  int Order() const override { return 1000; }

  void AttachDisplay(Display* display);
  Display* display() const { return display_; }
  // The attached display's GL context; null when headless.
  const std::shared_ptr<GpuContext>& gpuContext() const;
  // The pixel size cameras and canvases lay out for: the display's, or the
  // headless size (1280x720 unless set).
  glm::ivec2 screenSize() const;
  void SetHeadlessScreenSize(glm::ivec2 size) { headlessSize_ = size; }
  // The 3D view is drawn at this fraction of the screen's size (0.25 to 1) and
  // stretched to fill it; the screen-space UI stays sharp at full size.
  float renderScale() const { return renderScale_; }
  void SetRenderScale(float scale);

  // Canvases hand in their geometry during PostLateUpdate; the list must stay
  // valid until the frame's Render phase is over. Lists are dropped at frame end.
  void SubmitUi(const UiDrawList* list);

  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  void Add(Light& light);
  void Remove(Light& light);
  void Add(RenderSettings& settings);
  void Remove(RenderSettings& settings);

  // Enabled cameras in the order they were enabled.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<MeshRenderer*>& renderers() { return renderers_.Live(); }
  const std::vector<Light*>& lights() const { return lights_; }
  const RenderSettings* settings() const { return settings_.empty() ? nullptr : settings_.front(); }
  // The procedural meshes this engine's renderers share.
  MeshCache& meshes() { return meshes_; }
  // Draw calls and triangles of the last rendered frame.
  const RenderStats& stats() const { return stats_; }

  // The batched draws a camera would make now (CPU only; works headless).
  const DrawQueue& BuildQueue(const Camera& camera);

  // Builds the GL side and warms every material `scene` draws with, at once: for
  // the scene a run opens with, loaded before the window, so that its first frame
  // does not pay for it.
  void WarmUpNow(const Scene& scene);
  // The next drawn frame warms what it would draw (the scene's materials, its
  // canvases' textures) and shows only black, so the frame after draws without
  // first-use costs. For a window's first frame, which has no picture to keep.
  void WarmOnlyNextFrame() { warmOnlyNextFrame_ = true; }

  void Render() override;
  void EndFrame() override;
  // Warms the staged scene's materials a few each frame (see WarmStagedSlice); the
  // scene waits at least the frame after the one that built it.
  bool PrepareActivation(const Scene& staged) override;
  void OnSceneLoaded(Scene& scene) override;

 private:
  void GatherObjects();
  void SortCameras();
  void SplitUiLists();
  SceneLighting Lighting(glm::vec3 cameraPosition) const;
  void GatherParticles(const CameraView& view);
  void DrawCamera(const Camera& camera, glm::vec2 viewportScale);
  glm::ivec2 SceneSize(glm::ivec2 screen) const;
  void WarmUpNewScene();
  bool Drawing() const;
  bool EnsureRenderer();
  void WarmStagedSlice();

  Display* display_ = nullptr;
  glm::ivec2 headlessSize_{1280, 720};
  float renderScale_ = 1.0f;
  ScaledTarget scaledTarget_;
  ScaledTarget warmUpTarget_;
  int64_t warmedActivation_ = 0;  // the scene activation last warmed up for; 0: none yet
  const Scene* stagedFor_ = nullptr;  // the staged scene whose materials are being warmed
  std::vector<std::shared_ptr<Material>> stagedMaterials_;  // those still to warm
  bool rendererFailed_ = false;
  bool warmOnlyNextFrame_ = false;
  std::vector<Camera*> cameras_;
  RendererRegistry renderers_;
  std::vector<Light*> lights_;
  std::vector<RenderSettings*> settings_;
  std::vector<const UiDrawList*> uiLists_;
  RenderStats stats_;
  std::unique_ptr<Renderer> renderer_;
  MeshCache meshes_;
  std::shared_ptr<GpuContext> noGpuContext_;
  // Frame scratch, reused so a steady frame does not allocate.
  std::vector<RenderObject> objects_;
  std::vector<Camera*> drawOrder_;
  std::vector<const UiDrawList*> worldUi_;
  std::vector<const UiDrawList*> screenUi_;
  std::vector<const UiDrawList*> noUi_;
  std::vector<const ParticleSystem*> particles_;
  DrawQueue queue_;
};
