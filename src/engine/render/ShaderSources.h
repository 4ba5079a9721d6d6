#pragma once

#include <string_view>

// GLSL sources shared by desktop GL 3.3 and GLES 3.0 (no #version line; see ShaderProgram).
namespace ShaderSources {
extern const std::string_view kMeshVertex;
// Variants by defines: LIT (with POINT_LIGHTS when the scene has any), TEXTURED, SEE_THROUGH.
extern const std::string_view kMeshFragment;
extern const std::string_view kSpriteVertex;  // UI and particles: position, uv, colour
extern const std::string_view kSpriteFragment;
// Depth only: keeps the pixels where a UI triangle is fully opaque.
extern const std::string_view kUiOccluderFragment;
}  // namespace ShaderSources
