#include "game/mission/CenimaticCameraFinished.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/mission/GameManager.h"

void CenimaticCameraFinished::Reflect(TypeBuilder<CenimaticCameraFinished>& t) {
  t.Field("isCameraStopped", &CenimaticCameraFinished::isCameraStopped)
      .Operation("DeactivateCamera", &CenimaticCameraFinished::DeactivateCamera);
}

void CenimaticCameraFinished::Start() {
  gm = FindObjectOfType<GameManager>();
  Time::SetTimeScale(1.0f);
}

void CenimaticCameraFinished::Update() {}

void CenimaticCameraFinished::DeactivateCamera() {}
