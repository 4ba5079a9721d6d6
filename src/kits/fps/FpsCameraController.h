#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

class Camera;

// On the player's camera, a child of the body. Look input turns the body about its up axis
// (yaw) and the camera about its right axis (pitch, kept within [minPitch, maxPitch]);
// the body's own rotation set by others (a spawn point) is kept, only turned further. On
// top of the aim sit the weapon's recoil kick, which eases back, and its sway while zoomed.
// The camera's field of view eases toward what the held weapon asks for (its zoomed view)
// or `normalFieldOfView`. A narrower view turns less per degree of input, so an input
// moves the aim the same distance across the screen at any zoom.
class FpsCameraController : public Component {
 public:
  // Class-wide multiplier of every look input (1: degrees as given).
  static float lookSensitivity;

  Ref<Transform> body;  // turned by yaw; by default the parent
  float minPitch = -80.0f;
  float maxPitch = 80.0f;
  float normalFieldOfView = 60.0f;
  float zoomSpeed = 18.0f;    // how fast the view narrows and widens (1/s, real time)
  float kickRecovery = 6.0f;  // how fast the recoil kick eases back (1/s, game time)
  float swayDegrees = 0.08f;  // view sway per unit of the weapon's sway amount

  static void Reflect(TypeBuilder<FpsCameraController>& t);
  void Awake() override;
  void LateUpdate() override;

  // Turns the aim by `degrees` (x: right, y: up), scaled by lookSensitivity and the zoom.
  void Look(glm::vec2 degrees);
  // Kicks the aim up by `degrees`; it eases back to where it was.
  void AddKick(float degrees);
  // The view the held weapon wants; 0 returns to `normalFieldOfView`.
  void SetTargetFieldOfView(float degrees) { targetFieldOfView_ = degrees; }
  // The held weapon's sway amount now (0: steady).
  void SetSway(float amount) { swayAmount_ = amount; }

  Camera* camera() const;
  // The first awakened controller whose entity is active, as a scene search would find it,
  // without visiting every entity: many world-space canvases look it up on one frame.
  static FpsCameraController* FirstActive();
  float pitch() const { return pitch_; }
  float kick() const { return kick_; }
  float targetFieldOfView() const { return targetFieldOfView_ > 0.0f ? targetFieldOfView_ : normalFieldOfView; }

 private:
  void ApplyCameraRotation();
  float ZoomScale() const;

  float pitch_ = 0.0f;
  float kick_ = 0.0f;
  float targetFieldOfView_ = 0.0f;
  float swayAmount_ = 0.0f;
  glm::vec2 sway_{0.0f};
};
