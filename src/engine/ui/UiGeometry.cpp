/*
 * Turns n vertices into n - 2 triangles that share the first one: five give (0,1,2), (0,2,3) and
 * (0,3,4), shifted by the vertices already in the list.
 */
#include "engine/ui/UiGeometry.h"

void AddFan(UiDrawList& list, std::span<const UiVertex> fan, const Texture* texture) {
  if (fan.size() < 3) return;
  const auto base = static_cast<uint32_t>(list.vertices.size());
  const auto first = static_cast<uint32_t>(list.indices.size());
  list.vertices.insert(list.vertices.end(), fan.begin(), fan.end());
  for (uint32_t i = 1; i + 1 < fan.size(); ++i) {
    list.indices.push_back(base);
    list.indices.push_back(base + i);
    list.indices.push_back(base + i + 1);
  }
  list.AddCommand(texture, first, static_cast<uint32_t>(list.indices.size()) - first);
}
