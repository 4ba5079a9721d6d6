#pragma once

// Registers the scene utilities' reflected types and state behaviours.
void RegisterSceneUtilTypes();
