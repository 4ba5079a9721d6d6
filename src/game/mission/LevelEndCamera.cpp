/*
 * Places a camera at a stored start point, aims it at a stored target and narrows its view over
 * time. Both points must be set before ActivateCamera, which reads them at once; Update reads them
 * again each frame while `isActive` is set, a flag that ActivateCamera leaves alone.
 */
#include "game/mission/LevelEndCamera.h"

#include <glm/glm.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

void LevelEndCamera::Reflect(TypeBuilder<LevelEndCamera>& t) {
  t.Field("cenimCamera", &LevelEndCamera::cenimCamera)
      .Field("offset", &LevelEndCamera::offset)
      .Field("zoomInValue", &LevelEndCamera::zoomInValue, FieldRange{1.0, 179.0})
      .Field("animationSpeed", &LevelEndCamera::animationSpeed)
      .Field("startPosition", &LevelEndCamera::startPosition)
      .Field("targetPosition", &LevelEndCamera::targetPosition)
      .Field("isActive", &LevelEndCamera::isActive)
      .Operation("ActivateCamera", &LevelEndCamera::ActivateCamera);
}

void LevelEndCamera::Awake() {
  if (cenimCamera) cenimCamera->entity().SetActive(false);
}

void LevelEndCamera::ActivateCamera(bool enable) {
  transform().SetPosition(startPosition + offset);
  transform().LookAt(targetPosition);
  if (cenimCamera) cenimCamera->entity().SetActive(enable);
}

void LevelEndCamera::Update() {
  if (!isActive || !cenimCamera) return;
  Transform& view = cenimCamera->transform();
  view.SetPosition(startPosition + offset);
  // Closes a share of the remaining gap each frame, so the zoom slows as it nears its goal: from
  // 60 toward 30 at speed 2.5, a 0.02 s frame gives 58.5.
  cenimCamera->fieldOfView = glm::mix(cenimCamera->fieldOfView, zoomInValue, Time::deltaTime() * animationSpeed);
  view.LookAt(targetPosition);
}

Routine LevelEndCamera::Animate() {
  // A tenth of the way from the start to the offset target.
  transform().SetPosition(glm::mix(startPosition, targetPosition + offset, 0.1f));
  transform().LookAt(targetPosition);
  co_await NextFrame{};
}
