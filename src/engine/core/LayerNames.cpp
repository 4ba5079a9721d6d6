/*
 * Keeps a table of 32 layer names, where an empty text marks a layer without a name.
 */
#include "engine/core/LayerNames.h"

LayerNames::LayerNames() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

int LayerNames::NameToLayer(std::string_view name) const {
  for (int i = 0; i < 32; ++i) {
    // Skipping empty slots keeps an empty name from matching the first unnamed layer, such as 3.
    if (!names_[i].empty() && names_[i] == name) return i;
  }
  return -1;
}

std::string LayerNames::LayerToName(int layer) const {
  return layer >= 0 && layer < 32 ? names_[layer] : std::string();
}

void LayerNames::Define(int layer, std::string name) {
  if (layer >= 0 && layer < 32) names_[layer] = std::move(name);
}
