/*
 * Registers colour, pointer flag and alpha setter; subclasses do the drawing.
 */
#include "engine/ui/Graphic.h"

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Operation("SetAlpha", &Graphic::SetAlpha);
}
