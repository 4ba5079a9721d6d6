#pragma once

class Engine;

// Registers the reflected types and asset loaders of every engine library.
void RegisterEngineTypes();
// Hooks the engine libraries into a new engine: those that work on scene loads (navmesh
// baking) and the cameras' views that set the animators' pose rate.
void InstallEngineServices(Engine& engine);
