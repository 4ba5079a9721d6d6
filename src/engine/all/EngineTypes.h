#pragma once

class Engine;

// Registers the reflected types and asset loaders of every engine library.
void RegisterEngineTypes();
// Hooks the engine libraries that work on scene loads into a new engine (navmesh baking).
void InstallEngineServices(Engine& engine);
