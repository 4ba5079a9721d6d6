#pragma once

// Vertex attribute locations shared by the mesh code and the shaders.
namespace VertexLayout {
constexpr unsigned kPosition = 0;
constexpr unsigned kNormal = 1;
constexpr unsigned kUv = 2;
constexpr unsigned kModel = 3;         // four columns: 3..6, one per instance
constexpr unsigned kColor = 7;         // UI and particle vertices
constexpr unsigned kNormalMatrix = 8;  // three columns: 8..10, one per instance
}  // namespace VertexLayout
