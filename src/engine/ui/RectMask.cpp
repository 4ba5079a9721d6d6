/*
 * Registers no fields; the element's rect defines the clip.
 */
#include "engine/ui/RectMask.h"

void RectMask::Reflect(TypeBuilder<RectMask>&) {}
