/*
 * Installs a callback that appends one view per render-system camera, with its view-projection
 * matrix, position and vertical field of view. The callback holds the engine by reference, so the
 * engine must outlive it.
 */
#include "engine/all/CameraAnimationViews.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

void InstallCameraAnimationViews(Engine& engine) {
  engine.System<AnimationSystem>().SetViewSource([&engine](std::vector<AnimationView>& views) {
    const RenderSystem* render = engine.FindSystem<RenderSystem>();
    // With no render system the list stays empty, and every animator poses every frame.
    if (!render) return;
    for (const Camera* camera : render->cameras()) {
      views.emplace_back(camera->ViewProjectionMatrix(), camera->transform().Position(), camera->VerticalFieldOfView());
    }
  });
}
