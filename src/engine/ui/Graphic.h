#pragma once

#include "engine/core/Reflection.h"
#include "engine/render/UiDraw.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiRect.h"

// Something a canvas draws in its element's rect: images and text. `color`
// multiplies the graphic (alpha included); `raycastTarget` makes it catch the
// pointer. Controls tint their target graphic on top of its colour.
class Graphic : public UiComponent {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;

  static void Reflect(TypeBuilder<Graphic>& t);
  Kind uiKind() const override { return Kind::Graphic; }

  // Appends the graphic's geometry: `local` is the element's rect in its layout
  // coordinates, `toDraw` maps them to the draw list's space, `drawColor` is
  // colour times tint times the canvas groups' alpha.
  virtual void Populate(UiDrawList& list, const UiFrame& toDraw, const UiRect& local, glm::vec4 drawColor) = 0;

  const glm::vec4& tint() const { return tint_; }
  void SetTint(const glm::vec4& tint) { tint_ = tint; }
  void SetAlpha(float alpha) { color.a = alpha; }

 private:
  glm::vec4 tint_{1.0f};
};
