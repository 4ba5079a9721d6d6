#pragma once

// Collider bounds use the engine's one Bounds type.
#include "engine/core/Bounds.h"
