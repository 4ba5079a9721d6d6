#pragma once

#include "engine/core/LayerMask.h"

// The entity layers a camera draws.
using CullingMask = LayerMask;
