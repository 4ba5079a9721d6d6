#include "game/mission/CanvasLookAt.h"

#include "engine/core/Entity.h"

void CanvasLookAt::Reflect(TypeBuilder<CanvasLookAt>& t) { t.Field("camera", &CanvasLookAt::camera); }

void CanvasLookAt::Start() {}

void CanvasLookAt::Update() {
  if (camera && camera->activeInHierarchy()) transform().LookAt(camera->transform().Position());
}
