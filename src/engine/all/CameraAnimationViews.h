#pragma once

class Engine;

// Gives the animation system the engine's enabled cameras as its views each frame, so
// rigs no camera shows, or shows small, pose at the crowd's reduced rate.
void InstallCameraAnimationViews(Engine& engine);
