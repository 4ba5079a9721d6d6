/*
 * Installs a callback that appends each render-system camera's position and vertical field of view
 * to the steering views, or nothing without a render system. It holds the engine by reference, so
 * the engine must outlive it.
 */
#include "engine/all/CameraSteeringViews.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

void InstallCameraSteeringViews(Engine& engine) {
  engine.System<NavigationSystem>().SetViewSource([&engine](std::vector<SteeringView>& views) {
    const RenderSystem* render = engine.FindSystem<RenderSystem>();
    if (!render) return;
    for (const Camera* camera : render->cameras()) {
      views.emplace_back(camera->transform().Position(), camera->VerticalFieldOfView());
    }
  });
}
