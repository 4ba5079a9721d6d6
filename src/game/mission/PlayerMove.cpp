/*
 * Picks a sideways input each physics step and moves the rig by it; the button operations just set
 * flags, which last until StopMove clears both.
 */
#include "game/mission/PlayerMove.h"

#include <glm/glm.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

void PlayerMove::Reflect(TypeBuilder<PlayerMove>& t) {
  t.Field("moveSpeed", &PlayerMove::moveSpeed, FieldRange{0.0, 100.0})
      .Field("moveRight", &PlayerMove::moveRight)
      .Field("moveLeft", &PlayerMove::moveLeft)
      .Operation("MoveRight", &PlayerMove::MoveRight)
      .Operation("MoveLeft", &PlayerMove::MoveLeft)
      .Operation("StopMove", &PlayerMove::StopMove)
      .Operation("Move", &PlayerMove::Move);
}

void PlayerMove::StopMove() {
  moveRight = false;
  moveLeft = false;
}

void PlayerMove::FixedUpdate() {
  h = Input::GetAxis("Horizontal");
  // One held button overrides the axis; with both held, the axis value stands.
  if (moveLeft && !moveRight) h = -1.0f;
  if (moveRight && !moveLeft) h = 1.0f;
  Move(h);
}

void PlayerMove::Move(float value) {
  // Normalizing zero would give NaN, hence the test. Any other input becomes full speed: 0.3 moves
  // like 1.
  const glm::vec3 direction = value == 0.0f ? glm::vec3(0.0f) : glm::normalize(glm::vec3(value, 0.0f, 0.0f));
  movement = direction * moveSpeed * Time::deltaTime();
  transform().Translate(transform().TransformDirection(movement));
}
