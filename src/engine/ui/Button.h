#pragma once

#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"

// A control that calls `onClick` when pressed and released on it with the left
// button or a finger, while interactable.
class Button : public Selectable {
 public:
  SceneEvent onClick;

  static void Reflect(TypeBuilder<Button>& t);
  void OnPointerClick(const PointerEventData& event) override;
};
