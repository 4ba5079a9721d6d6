#pragma once

class Engine;

// Gives the navigation system the engine's enabled cameras as its views each frame, so
// agents every camera shows small steer without sampling velocities.
void InstallCameraSteeringViews(Engine& engine);
