#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class CameraPath;
class GameManager;
class NPCAI;

// Watches the opening cinematic's camera path on its own entity: once the camera stands
// on the last waypoint it reports the cinematic stopped and switches the path's camera off.
class CenimaticCameraFinished : public Component {
 public:
  bool isCameraStopped = false;
  Ref<GameManager> gm;
  std::vector<Ref<NPCAI>> aiComponents;
  Ref<CameraPath> path;

  static void Reflect(TypeBuilder<CenimaticCameraFinished>& t);
  void Start() override;
  void Update() override;

  bool OnCenimaticCameraFinished() const { return isCameraStopped; }
  void SetOnCenimaticCameraFinished(bool value) { isCameraStopped = value; }
  // Switches the path's camera off.
  void DeactivateCamera();
};
