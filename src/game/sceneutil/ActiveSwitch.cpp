/*
 * Registers the show and hide operations by name; they all end in SetActive, which switches the
 * owning entity.
 */
#include "game/sceneutil/ActiveSwitch.h"

#include "engine/core/Entity.h"

void ActiveSwitch::Reflect(TypeBuilder<ActiveSwitch>& t) {
  t.Operation("Show", &ActiveSwitch::Show)
      .Operation("Hide", &ActiveSwitch::Hide)
      .Operation("SetActive", &ActiveSwitch::SetActive);
}

void ActiveSwitch::SetActive(bool active) { entity().SetActive(active); }
