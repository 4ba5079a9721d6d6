#pragma once

#include <cstdint>

#include "engine/core/Reflection.h"

// The entity layers a camera draws, one bit per layer. Content writes a list of
// layer names, "everything", "nothing" or the bits as a number.
struct CullingMask {
  uint32_t bits = 0xffffffffu;
  CullingMask() = default;
  CullingMask(uint32_t mask) : bits(mask) {}
  bool Includes(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
};

template <>
struct FieldCodec<CullingMask> {
  static const char* TypeLabel() { return "layer mask"; }
  static void Read(const Json& v, CullingMask& out, LoadContext& ctx, const std::string& path);
  static Json Write(const CullingMask& mask);
};
