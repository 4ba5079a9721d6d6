#pragma once

// Physics queries take the engine's one Ray type.
#include "engine/core/Ray.h"
