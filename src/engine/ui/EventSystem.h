#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

class Canvas;
class Entity;

// Hit-tests the pointer against the UI at the start of each frame, right after
// input, and delivers OnPointerDown, OnPointerUp and OnPointerClick (a press
// and release on the same element) to the components of the element hit.
// The topmost raycast-target graphic wins: screen-space canvases by descending
// sortingOrder, then world-space ones (through the main camera), and within a
// canvas later siblings and children over earlier ones. The element is the
// nearest entity from the hit graphic up that holds a control or any non-UI
// component, so a button's label passes its clicks to the button. What the UI
// does not take goes to the game: ask IsPointerOverUi() before treating a
// click as a world click. A captured pointer (Input::pointerCaptured) is not the UI's.
class EventSystem : public EngineSystem {
 public:
  static constexpr int kButtons = 3;

  // Makes sure input exists first: a system created while a phase runs would
  // shift the systems still to run in it.
  EventSystem();
  int Order() const override { return -900; }
  void PreUpdate() override;

  // Whether the pointer is over a UI graphic that catches it (false with no UI).
  static bool IsPointerOverUi();
  bool pointerOverUi() const { return hit_ != nullptr; }

  Entity* hovered() const { return hovered_.Get(); }
  // The element a press at this screen pixel would go to now (null over no UI): what a
  // finger there would touch, with whatever covers it taken into account.
  Entity* ElementAt(glm::vec2 screenPixel) const;
  Entity* pressTarget(int button) const;
  // The element last pressed with button 0 (a focused text field), or null.
  Entity* selected() const { return selected_.Get(); }
  void SetSelected(Entity* element) { selected_ = element; }
  // The held press of `button` ends without a click (a drag took it over); its
  // target still gets OnPointerUp on release.
  void CancelClick(int button);

 private:
  struct Hit {
    Entity* entity = nullptr;
    const Canvas* canvas = nullptr;
  };
  Hit RaycastAll(glm::vec2 screenPixel) const;
  // The element a hit graphic's events go to.
  static Entity* ElementFor(Entity* hit, const Canvas* canvas);
  void Release(int button, PointerEventData event, Entity* element);

  Ref<Entity> hit_;
  Ref<Entity> hovered_;
  Ref<Entity> selected_;
  std::array<Ref<Entity>, kButtons> pressed_;
  std::array<glm::vec2, kButtons> pressPosition_{};
  std::array<bool, kButtons> clickCancelled_{};
};
