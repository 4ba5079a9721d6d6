#pragma once

#include <cstdint>

#include "engine/core/Reflection.h"

// A set of entity layers, one bit per layer: what a camera draws, what a ray may hit.
// Content writes a list of layer names, "everything", "nothing" or the bits as a number.
struct LayerMask {
  uint32_t bits = 0xffffffffu;
  LayerMask() = default;
  LayerMask(uint32_t mask) : bits(mask) {}
  bool Includes(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
};

template <>
struct FieldCodec<LayerMask> {
  static const char* TypeLabel() { return "layer mask"; }
  static void Read(const Json& v, LayerMask& out, LoadContext& ctx, const std::string& path);
  static Json Write(const LayerMask& mask);
};
