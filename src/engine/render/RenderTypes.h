#pragma once

// Registers the render components (Camera, MeshRenderer, Light, RenderSettings),
// assets (Material, Sprite) and the texture loader.
void RegisterRenderTypes();
