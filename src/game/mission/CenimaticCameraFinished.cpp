/*
 * Polls the camera path every frame and, at its end, raises the flag that `GameManager` polls to
 * bring up the game-play HUD. The component does not stop itself: until `GameManager` disables it,
 * each update sets the flag and switches the path's camera off again.
 */
#include "game/mission/CenimaticCameraFinished.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/characters/NPCAI.h"
#include "game/mission/GameManager.h"
#include "kits/camera_path/CameraPath.h"

void CenimaticCameraFinished::Reflect(TypeBuilder<CenimaticCameraFinished>& t) {
  t.Field("isCameraStopped", &CenimaticCameraFinished::isCameraStopped)
      .Operation("DeactivateCamera", &CenimaticCameraFinished::DeactivateCamera);
}

void CenimaticCameraFinished::Start() {
  path = entity().Get<CameraPath>();
  gm = FindObjectOfType<GameManager>();
  for (NPCAI* ai : FindObjectsOfType<NPCAI>()) aiComponents.emplace_back(ai);
  // The time scale is global, and the mission's end panels leave it at 0.
  Time::SetTimeScale(1.0f);
  if (!path) Log::Error("The cinematic on \"" + entity().name + "\" has no camera path; it ends at once");
}

// Waypoints count from zero, so a path of 5 ends when the current one is 4.
void CenimaticCameraFinished::Update() {
  // A watcher without a path reports the end at once, so the mission never waits on it.
  if (path && path->waypointCount() != path->currentWaypoint() + 1) return;
  isCameraStopped = true;
  DeactivateCamera();
}

void CenimaticCameraFinished::DeactivateCamera() {
  if (path && path->camera) path->camera->SetEnabled(false);
}
