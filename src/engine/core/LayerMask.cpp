/*
 * Turns a layer mask into the most readable JSON form that keeps its bits, and reads those forms
 * back. Names are looked up through Layers, so they must be defined before content that uses them
 * is read.
 */
#include "engine/core/LayerMask.h"

#include "engine/core/Layers.h"

void FieldCodec<LayerMask>::Read(const Json& v, LayerMask& out, LoadContext& ctx, const std::string& path) {
  if (v == "everything") {
    out.bits = 0xffffffffu;
  } else if (v == "nothing") {
    out.bits = 0;
  } else if (v.is_array()) {
    // A fresh mask has all bits set, so it is cleared before names are added. Layers 0 and 4 then
    // give 1 + 16 = 17.
    out.bits = 0;
    for (size_t i = 0; i < v.size(); ++i) {
      const std::string at = path + "/" + std::to_string(i);
      if (!v[i].is_string()) ctx.Fail(at, "expected a layer name");
      const int layer = Layers::NameToLayer(v[i].get<std::string>());
      if (layer < 0) ctx.Fail(at, "expected a known layer, found \"" + v[i].get<std::string>() + "\"");
      out.bits |= 1u << layer;
    }
  } else {
    // Any other value must be a whole number that fits in 32 bits.
    FieldCodec<uint32_t>::Read(v, out.bits, ctx, path);
  }
}

Json FieldCodec<LayerMask>::Write(const LayerMask& mask) {
  if (mask.bits == 0xffffffffu) return "everything";
  if (mask.bits == 0) return "nothing";
  Json names = Json::array();
  for (int layer = 0; layer < 32; ++layer) {
    if (!mask.Includes(layer)) continue;
    std::string name = Layers::LayerToName(layer);
    if (name.empty()) return mask.bits;  // a layer without a name reads back only as the bits
    names.push_back(std::move(name));
  }
  return names;
}
