/*
 * Switches the skip button's canvas on or off, doing nothing when no canvas is set.
 */
#include "game/mission/SkipCenimatic.h"

#include "engine/ui/Canvas.h"

void SkipCenimatic::Reflect(TypeBuilder<SkipCenimatic>& t) {
  t.Field("cenimaticCanvas", &SkipCenimatic::cenimaticCanvas);
}

void SkipCenimatic::SetCanvas(bool isShow) {
  if (cenimaticCanvas) cenimaticCanvas->SetEnabled(isShow);
}
