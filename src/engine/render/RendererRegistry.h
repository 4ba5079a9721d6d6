#pragma once

#include <cstddef>
#include <vector>

class MeshRenderer;

// The enabled mesh renderers in the order they were enabled. Enabling and
// disabling cost O(1) however many renderers a scene holds (a horde switches
// parts on and off every frame): a renderer knows its slot, a disabled one
// leaves a hole, and the holes close up, order kept, when they pass half the
// list or when the list is read.
class RendererRegistry {
 public:
  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  // Every enabled renderer, in enabling order, without holes.
  const std::vector<MeshRenderer*>& Live();

 private:
  void CloseHoles();

  std::vector<MeshRenderer*> slots_;
  size_t holes_ = 0;
};
