/*
 * Forwards layer lookups to the name table of the current engine, which must exist at each call,
 * and fills that table from a JSON file.
 */
#include "engine/core/Layers.h"

#include <charconv>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerNames.h"

namespace {
LayerNames& Names() { return Engine::Current().layers(); }
}  // namespace

int Layers::NameToLayer(std::string_view name) { return Names().NameToLayer(name); }
std::string Layers::LayerToName(int layer) { return Names().LayerToName(layer); }
void Layers::Define(int layer, std::string name) { Names().Define(layer, std::move(name)); }

// layers.json: { "8": "Player", "9": "Enemy", ... }
void Layers::LoadDefinitions(const std::string& assetPath) {
  std::ifstream in(Assets::Resolve(assetPath));
  // Parsing without exceptions gives a discarded value for a missing or malformed file, and the
  // object test below catches that too.
  auto doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) throw ContentError(assetPath, "", "expected an object of layer numbers to names");
  for (auto& [key, value] : doc.items()) {
    int layer = -1;
    const auto [end, failure] = std::from_chars(key.data(), key.data() + key.size(), layer);
    // The whole key must be a number: "8x" parses as 8 but stops early, so it is refused.
    if (failure != std::errc() || end != key.data() + key.size()) layer = -1;
    if (layer < 0 || layer > 31 || !value.is_string()) {
      throw ContentError(assetPath, "/" + key, "expected a layer number 0..31 naming a text");
    }
    // Names are stored as they are read, so entries before a bad one stay defined after the throw.
    Define(layer, value.get<std::string>());
  }
}

uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto name : names) {
    int layer = NameToLayer(name);
    // Unknown names add nothing: "Water" with an unknown name gives 16.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}
