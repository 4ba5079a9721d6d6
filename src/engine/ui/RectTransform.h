#pragma once

#include "engine/core/Reflection.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiRect.h"

// Where a UI element sits inside its parent rect (the nearest RectTransform
// ancestor's rect, or the canvas): anchors are fractions of the parent rect,
// `sizeDelta` is added to the anchors' span, `anchoredPosition` moves the pivot
// from the anchors' pivot point. The entity's local scale (x, y) scales the
// element and its children about the pivot; rotation does not apply to UI.
// The canvas computes the rects during layout.
class RectTransform : public UiComponent {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  static void Reflect(TypeBuilder<RectTransform>& t);
  Kind uiKind() const override { return Kind::Rect; }

  // Fills the parent rect exactly (anchors at the corners, no size delta).
  void Stretch();
  void SetAnchors(glm::vec2 min, glm::vec2 max);

  // The rect in the parent's coordinates, from the parent rect.
  UiRect Compute(const UiRect& parent) const;

  // Results of the last layout: the rect in canvas units (origin the canvas'
  // bottom-left) and in screen pixels (screen-space canvases).
  const UiRect& canvasRect() const { return canvasRect_; }
  const UiRect& screenRect() const { return screenRect_; }
  // The rect in its own layout coordinates and the frame that maps them to canvas units.
  const UiRect& localRect() const { return localRect_; }
  const UiFrame& frame() const { return frame_; }
  void SetLayout(const UiRect& local, const UiFrame& frame, float pixelsPerUnit);

 private:
  UiRect localRect_;
  UiFrame frame_;
  UiRect canvasRect_;
  UiRect screenRect_;
};
