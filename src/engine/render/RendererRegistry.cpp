/*
 * Keeps mesh renderers in a list where each one stores its own slot index, so adding and removing
 * need no search. Removal leaves a null behind, and CloseHoles later compacts the list and
 * rewrites the stored indices.
 */
#include "engine/render/RendererRegistry.h"

#include "engine/render/MeshRenderer.h"

void RendererRegistry::Add(MeshRenderer& renderer) {
  if (renderer.registrySlot_ < slots_.size() && slots_[renderer.registrySlot_] == &renderer) return;
  renderer.registrySlot_ = slots_.size();
  slots_.push_back(&renderer);
}

void RendererRegistry::Remove(MeshRenderer& renderer) {
  if (renderer.registrySlot_ >= slots_.size() || slots_[renderer.registrySlot_] != &renderer) return;
  slots_[renderer.registrySlot_] = nullptr;
  renderer.registrySlot_ = MeshRenderer::kNoRegistrySlot;
  // With 4 slots, two holes give 4 > 4 and stay; a third gives 6 > 4 and compacts.
  if (++holes_ * 2 > slots_.size()) CloseHoles();
}

const std::vector<MeshRenderer*>& RendererRegistry::Live() {
  if (holes_ > 0) CloseHoles();
  return slots_;
}

void RendererRegistry::CloseHoles() {
  size_t kept = 0;
  for (MeshRenderer* renderer : slots_) {
    if (!renderer) continue;
    renderer->registrySlot_ = kept;
    // Writing while iterating works because `kept` never passes the slot being read.
    slots_[kept++] = renderer;
  }
  slots_.resize(kept);
  holes_ = 0;
}
