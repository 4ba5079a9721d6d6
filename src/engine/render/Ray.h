#pragma once

// Camera rays are the engine's one Ray type.
#include "engine/core/Ray.h"
