/*
 * Picks out of a canvas the triangles that can hide what lies behind them, and groups them into
 * runs by texture. Each Gather replaces the previous result, and the indices still refer to the
 * list's own vertices.
 */
#include "engine/render/UiOccluders.h"

#include "engine/render/Texture.h"

namespace {

bool Opaque(const UiVertex& v) { return v.color.a >= 1.0f; }

}  // namespace

void UiOccluders::Gather(const UiDrawList& list) {
  indices_.clear();
  runs_.clear();
  for (const UiDrawCommand& command : list.commands) {
    // Clipped commands are left out whole, since their triangles may cover less than their corners
    // suggest.
    if (command.clip.enabled || command.firstIndex + command.indexCount > list.indices.size()) continue;
    if (command.texture && !command.texture->HasOpaqueTexels()) continue;
    const uint32_t* corners = list.indices.data() + command.firstIndex;
    // One or two leftover indices at the end form no triangle and are ignored.
    for (uint32_t i = 0; i + 3 <= command.indexCount; i += 3, corners += 3) {
      if (corners[0] >= list.vertices.size() || corners[1] >= list.vertices.size() ||
          corners[2] >= list.vertices.size()) {
        continue;
      }
      if (Opaque(list.vertices[corners[0]]) && Opaque(list.vertices[corners[1]]) &&
          Opaque(list.vertices[corners[2]])) {
        AddTriangle(command.texture, corners);
      }
    }
  }
}

void UiOccluders::AddTriangle(const Texture* texture, const uint32_t* corners) {
  const auto first = static_cast<uint32_t>(indices_.size());
  indices_.insert(indices_.end(), corners, corners + 3);
  if (!runs_.empty() && runs_.back().texture == texture) {
    runs_.back().indexCount += 3;
  } else {
    runs_.push_back({texture, first, 3});
  }
}
