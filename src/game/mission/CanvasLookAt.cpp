#include "game/mission/CanvasLookAt.h"

#include "engine/core/Entity.h"
#include "kits/fps/FpsCameraController.h"

void CanvasLookAt::Reflect(TypeBuilder<CanvasLookAt>& t) { t.Field("camera", &CanvasLookAt::camera); }

void CanvasLookAt::Start() {
  if (auto* view = FpsCameraController::FirstActive()) camera = &view->entity();
}

void CanvasLookAt::Update() {
  // A canvas is read from its +Z side and LookAt turns -Z to the target: look away from the
  // camera so the readable face turns to it (text and bars not mirrored).
  if (!camera || !camera->activeInHierarchy()) return;
  const glm::vec3 own = transform().Position();
  transform().LookAt(own + (own - camera->transform().Position()));
}
