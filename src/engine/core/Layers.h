#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The current engine's 32 entity layers by name. Built-in: 0 "Default",
// 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"; content adds the rest
// in assets/layers.json.
class Layers {
 public:
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string LayerToName(int layer);
  static void Define(int layer, std::string name);
  static void LoadDefinitions(const std::string& assetPath);
  static uint32_t Mask(std::initializer_list<std::string_view> names);
};
