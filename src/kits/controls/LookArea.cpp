/*
 * Turns drag, captured mouse and right stick into one look vector a frame and hands it to the
 * camera controller. Pointer events only open and close a drag; Update measures it from the
 * pointer's position. While the pointer is captured its motion replaces the drag, and the stick
 * adds to either. Inversion and the shared sensitivity come last, so they act on every source
 * alike.
 */
#include "kits/controls/LookArea.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/PointerEventData.h"
#include "kits/controls/ControlVisibility.h"
#include "kits/controls/OnScreenControls.h"
#include "kits/fps/FpsCameraController.h"

namespace {
// Drags are measured against a screen this high, so a swipe across the screen turns the
// same on any display.
constexpr float kReferenceHeight = 720.0f;
}  // namespace

void LookArea::Reflect(TypeBuilder<LookArea>& t) {
  t.Field("cameraController", &LookArea::cameraController)
      .Field("dragSpeed", &LookArea::dragSpeed, {0, 1000})
      .Field("mouseSpeed", &LookArea::mouseSpeed, {0, 1000})
      .Field("stickSpeed", &LookArea::stickSpeed, {0, 100000})
      .Field("stickDeadZone", &LookArea::stickDeadZone, {0, 0.99})
      .Field("invertY", &LookArea::invertY);
}

void LookArea::Start() {
  if (!cameraController) cameraController = FindObjectOfType<FpsCameraController>();
}

void LookArea::OnPointerDown(const PointerEventData& event) {
  if (event.button != 0) return;
  dragging_ = true;
  // Measuring starts from the touch point, so the first frame of a drag does not jump.
  lastPointer_ = event.position;
}

void LookArea::OnPointerUp(const PointerEventData& event) {
  if (event.button == 0) dragging_ = false;
}

glm::vec2 LookArea::DragLook() {
  if (!dragging_) return glm::vec2(0.0f);
  const glm::vec2 pointer = Input::mousePosition();
  const glm::vec2 moved = pointer - lastPointer_;
  lastPointer_ = pointer;
  const float height = std::max(CanvasSystem::ScreenSize().y, 1.0f);
  // On a 1440-pixel-high screen a 100-pixel drag counts as 50; the default `dragSpeed` makes it
  // 125, and a sensitivity of 0.06 makes that 7.5 degrees.
  return moved * (kReferenceHeight / height) * dragSpeed;
}

glm::vec2 LookArea::StickLook() const {
  const glm::vec2 stick{Input::GetGamepadAxis(GamepadAxis::RightX), Input::GetGamepadAxis(GamepadAxis::RightY)};
  const float tilt = glm::length(stick);
  // Also keeps a centred stick, with a tilt of 0, from reaching the division below.
  if (tilt <= stickDeadZone) return glm::vec2(0.0f);
  // Rescaled past the dead zone, so the turn starts from nothing at its edge.
  const float past = (std::min(tilt, 1.0f) - stickDeadZone) / (1.0f - stickDeadZone);
  // With a dead zone of 0.15, a tilt of 0.575 turns at half speed. Unscaled time keeps the turn
  // rate independent of the game's time scale.
  return stick / tilt * past * stickSpeed * Time::unscaledDeltaTime();
}

void LookArea::Update() {
  lastLook_ = glm::vec2(0.0f);
  if (!IsControlShown(*this)) {
    dragging_ = false;
    return;
  }
  glm::vec2 look = StickLook();
  if (Input::pointerCaptured()) {
    dragging_ = false;
    look += Input::lookDelta() * mouseSpeed;
  } else {
    look += DragLook();
  }
  if (invertY) look.y = -look.y;
  lastLook_ = look * OnScreenControls::touchSensitivity;
  FpsCameraController* controller = cameraController.Get();
  if (controller && lastLook_ != glm::vec2(0.0f)) controller->Look(lastLook_);
}
