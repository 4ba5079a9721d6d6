#pragma once

#include "engine/core/Reflection.h"
#include "engine/ui/UiComponent.h"

// Fades and locks a whole subtree: `alpha` multiplies every graphic below it,
// `interactable` false turns its controls to their disabled state, and
// `blocksRaycasts` false lets the pointer pass through its graphics.
class CanvasGroup : public UiComponent {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  static void Reflect(TypeBuilder<CanvasGroup>& t);
  Kind uiKind() const override { return Kind::Group; }
  void SetAlpha(float value) { alpha = value; }
  void SetInteractable(bool value) { interactable = value; }
};
