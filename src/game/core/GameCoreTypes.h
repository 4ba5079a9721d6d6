#pragma once

// Registers the reflected types of the game's persistence (the player record and
// its manager) with the type registry.
void RegisterGameCoreTypes();
