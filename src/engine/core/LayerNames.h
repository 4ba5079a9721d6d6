#pragma once

#include <array>
#include <string>
#include <string_view>

// One engine's names of the 32 entity layers, starting from the built-in ones:
// 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
class LayerNames {
 public:
  LayerNames();
  int NameToLayer(std::string_view name) const;  // -1 when unknown
  std::string LayerToName(int layer) const;
  void Define(int layer, std::string name);

 private:
  std::array<std::string, 32> names_;
};
