#pragma once

#include <array>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiComponent.h"

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

enum class Transition { None, ColorTint };
template <>
struct EnumNames<Transition> {
  static constexpr std::array<std::pair<Transition, const char*>, 2> names{
      {{Transition::None, "None"}, {Transition::ColorTint, "ColorTint"}}};
};

// A control the pointer acts on (buttons, sliders, text fields). Its state is
// Disabled when not interactable (itself or through a canvas group above it),
// Pressed while a press that began on it is held, Highlighted while the
// pointer is over it, else Normal; with the colour-tint transition the state's
// colour tints `targetGraphic` (by default the graphic on the same entity).
class Selectable : public UiComponent {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;

  static void Reflect(TypeBuilder<Selectable>& t);
  Kind uiKind() const override { return Kind::Control; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool IsInteractable() const;
  bool IsHovered() const;
  bool IsPressed() const;
  SelectionState currentState() const;
  void SetInteractable(bool value) { interactable = value; }

 private:
  glm::vec4 StateColor(SelectionState state) const;
  void StartFade(glm::vec4 target, bool instant);

  SelectionState shownState_ = SelectionState::Normal;
  glm::vec4 fadeFrom_{1.0f};
  glm::vec4 fadeTo_{1.0f};
  float fadeElapsed_ = 0.0f;
};
