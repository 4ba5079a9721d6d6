#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UiComponent.h"

class FpsCameraController;
struct PointerEventData;

// The drag-to-look area (a transparent graphic behind the buttons). While shown it turns
// `cameraController` by a finger or the mouse (as a finger) dragged across it, by the
// captured pointer's motion, and by the game controller's right stick. Every look is
// scaled by OnScreenControls::touchSensitivity: a drag turns `dragSpeed` × sensitivity
// degrees per pixel of a 720-pixel-high screen, the captured mouse `mouseSpeed` ×
// sensitivity degrees per pixel of motion, the stick at full tilt `stickSpeed` ×
// sensitivity degrees a second.
class LookArea : public UiComponent {
 public:
  Ref<FpsCameraController> cameraController;  // by default the scene's first
  float dragSpeed = 2.5f;
  float mouseSpeed = 1.0f;
  float stickSpeed = 2000.0f;
  float stickDeadZone = 0.15f;
  bool invertY = false;

  static void Reflect(TypeBuilder<LookArea>& t);
  Kind uiKind() const override { return Kind::Control; }
  void Start() override;
  void Update() override;
  void OnDisable() override { dragging_ = false; }
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

  bool dragging() const { return dragging_; }
  // The look this frame, in degrees before the camera's own scaling (x right, y up).
  glm::vec2 lastLook() const { return lastLook_; }

 private:
  glm::vec2 DragLook();
  glm::vec2 StickLook() const;

  bool dragging_ = false;
  glm::vec2 lastPointer_{0.0f};
  glm::vec2 lastLook_{0.0f};
};
