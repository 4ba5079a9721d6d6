#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

// A UI element of a screen-space canvas that stands over a world entity: each frame
// (LateUpdate, once cameras have moved) its rect is moved to where `target` plus
// `worldOffset` shows through `camera`. Off screen (or behind the camera) it is kept
// `edgeMargin` canvas units inside the screen's edge in the target's direction, with
// `arrow` moved to its side toward the target; with `hideOffScreen` it hides instead.
// The canvas may hang under the target (a character's marker): an unset `target` is
// the entity the canvas hangs under, an unset `camera` the main camera. The canvas is
// the nearest one above the element when the component is enabled.
// Disabling the component hides the element (a canvas group's alpha) and enabling
// shows it again. It is hidden as well while its target is gone or inactive, before
// its canvas is first laid out, and on a canvas that is not screen-space.
class HudMarker : public Component {
 public:
  Ref<Entity> target;
  glm::vec3 worldOffset{0.0f};
  Ref<Camera> camera;
  float edgeMargin = 40.0f;
  bool hideOffScreen = false;
  Ref<RectTransform> arrow;
  float arrowDistance = 40.0f;

  bool onScreen() const { return onScreen_; }
  bool shown() const { return shown_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  static void Reflect(TypeBuilder<HudMarker>& t);

 private:
  Entity* Followed() const;
  void Show(bool visible);
  // The element's parent's layout: canvas units to the parent's local layout coordinates.
  bool ParentLayout(UiRect& rect, UiFrame& frame) const;
  void Place(glm::vec2 canvasPoint, Canvas& canvas);

  RectTransform* rect_ = nullptr;  // siblings on its entity, there from Awake on
  CanvasGroup* group_ = nullptr;
  Ref<Canvas> canvas_;  // the nearest canvas above, found each time it is enabled
  bool onScreen_ = false;
  bool shown_ = false;
};
