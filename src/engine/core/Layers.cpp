#include "engine/core/Layers.h"

#include <array>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/ContentError.h"

namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names;
  return names;
}
}  // namespace

void Layers::ResetToBuiltIn() {
  Names() = {};
  Names()[0] = "Default";
  Names()[1] = "TransparentFX";
  Names()[2] = "Ignore Raycast";
  Names()[4] = "Water";
  Names()[5] = "UI";
}

int Layers::NameToLayer(std::string_view name) {
  for (int i = 0; i < 32; ++i) {
    if (!Names()[i].empty() && Names()[i] == name) return i;
  }
  return -1;
}

std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }

void Layers::Define(int layer, std::string name) {
  if (layer >= 0 && layer < 32) Names()[layer] = std::move(name);
}

// layers.json: { "8": "Player", "9": "Enemy", ... }
void Layers::LoadDefinitions(const std::string& assetPath) {
  std::ifstream in(Assets::Resolve(assetPath));
  auto doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) throw ContentError(assetPath, "", "expected an object of layer numbers to names");
  for (auto& [key, value] : doc.items()) {
    int layer = -1;
    try {
      layer = std::stoi(key);
    } catch (const std::exception&) {
    }
    if (layer < 0 || layer > 31 || !value.is_string()) {
      throw ContentError(assetPath, "/" + key, "expected a layer number 0..31 naming a text");
    }
    Define(layer, value.get<std::string>());
  }
}

uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto name : names) {
    int layer = NameToLayer(name);
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}
