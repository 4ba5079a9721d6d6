#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"

namespace {

// Every mask a file holds reads back as the same layers, unnamed layers included (every
// layer but "Ignore Raycast" is a ray's default).
TEST(LayerMaskText, WrittenMasksReadBackAsTheSameLayers) {
  Engine engine;
  for (uint32_t bits : {0xffffffffu, 0u, (1u << 0) | (1u << 5), ~(1u << 2), 1u << 31}) {
    const Json written = FieldCodec<LayerMask>::Write(LayerMask(bits));
    LoadContext ctx("mask.json");
    LayerMask read(0x1234u);
    FieldCodec<LayerMask>::Read(written, read, ctx, "/mask");
    EXPECT_EQ(read.bits, bits) << written.dump();
  }
  EXPECT_EQ(FieldCodec<LayerMask>::Write(LayerMask((1u << 0) | (1u << 5))), Json::array({"Default", "UI"}));
}

}  // namespace
