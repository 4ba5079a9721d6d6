#pragma once

class Engine;

// Registers the navigation components and, when an engine is running, installs
// navigation into it (see InstallNavigation).
void RegisterNavigationTypes();

// Makes `engine` bake a navmesh for every scene it loads that marks walkable
// geometry: on the loading worker for LoadSceneAsync, on the game thread for
// LoadScene; the navmesh is attached to the scene before its entities wake.
// Once per engine; later calls do nothing. Engines created after
// RegisterNavigationTypes need this call.
void InstallNavigation(Engine& engine);
