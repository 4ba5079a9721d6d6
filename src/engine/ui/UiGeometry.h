#pragma once

#include <span>

#include "engine/render/UiDraw.h"

// Appends a convex polygon as a triangle fan around its first vertex, merging
// into the list's last command when the texture matches (as AddQuad does).
void AddFan(UiDrawList& list, std::span<const UiVertex> fan, const Texture* texture);
