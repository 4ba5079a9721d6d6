#pragma once

#include <span>

#include "engine/render/UiDraw.h"

// Appends a convex polygon as a triangle fan around its first vertex, under the
// list's current clip, merging into its last command where it can (as AddQuad does).
void AddFan(UiDrawList& list, std::span<const UiVertex> fan, const Texture* texture);
