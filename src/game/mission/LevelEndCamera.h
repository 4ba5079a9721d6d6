#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"

class Camera;

// The camera that closes a failed mission: it stands where the player stood, looks at the
// dead character and zooms toward `zoomInValue` on game time (so the zoom stops when the
// world freezes under the failure panel).
class LevelEndCamera : public Singleton<LevelEndCamera> {
 public:
  Ref<Camera> cenimCamera;
  glm::vec3 offset{0.0f};
  float zoomInValue = 30.0f;
  float animationSpeed = 2.5f;
  glm::vec3 startPosition{0.0f};
  glm::vec3 targetPosition{0.0f};
  bool isActive = false;

  static void Reflect(TypeBuilder<LevelEndCamera>& t);
  void Awake() override;
  void Update() override;

  void ActivateCamera(bool enable);
  void StartPosition(glm::vec3 position) { startPosition = position; }
  void TargetPosition(glm::vec3 position) { targetPosition = position; }
  Routine Animate();
};
