#include "engine/render/UiOccluders.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Texture.h"

namespace {

struct OccluderCase {
  const char* name;
  float alpha;       // the quad's vertex alpha
  bool clipped;      // drawn under a clip rectangle
  int textureAlpha;  // the alpha of the texture's one texel; -1: untextured
  size_t indices;    // the quad's indices kept as occluders
};

class UiOccluderCases : public ::testing::TestWithParam<OccluderCase> {};

TEST_P(UiOccluderCases, OnlyFullyOpaqueUnclippedTrianglesOnOpaqueTexelsOcclude) {
  const OccluderCase& c = GetParam();
  std::shared_ptr<Texture> texture;
  if (c.textureAlpha >= 0) texture = Texture::FromPixels(1, 1, {10, 20, 30, static_cast<uint8_t>(c.textureAlpha)});
  UiDrawList list;
  // A backdrop with one see-through corner: only its triangle away from that corner occludes.
  list.AddQuad({0, 0}, {4, 4}, {0, 0}, {1, 1}, glm::vec4(1), nullptr);
  list.vertices.back().color.a = 0.0f;
  if (c.clipped) list.SetClip({{0, 0}, {100, 100}, true});
  list.AddQuad({10, 10}, {50, 50}, {0, 0}, {1, 1}, {1, 1, 1, c.alpha}, texture.get());
  UiOccluders occluders;
  occluders.Gather(list);
  const size_t backdropTriangle = 3;
  EXPECT_EQ(occluders.indices().size(), backdropTriangle + c.indices);
  if (c.indices > 0) {
    EXPECT_EQ(occluders.runs().back().texture, texture.get());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiOccluderCases,
    ::testing::Values(OccluderCase{"OpaquePlainQuad", 1.0f, false, -1, 6},
                      OccluderCase{"FadedQuad", 0.99f, false, -1, 0},
                      OccluderCase{"ClippedQuad", 1.0f, true, -1, 0},
                      OccluderCase{"OpaqueTexel", 1.0f, false, 255, 6},
                      OccluderCase{"NoOpaqueTexel", 1.0f, false, 254, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextureOpacity, FollowsNewPixels) {
  auto texture = Texture::FromPixels(1, 1, {0, 0, 0, 255});
  EXPECT_TRUE(texture->HasOpaqueTexels());
  texture->SetPixels(2, 1, {0, 0, 0, 0, 0, 0, 0, 128});
  EXPECT_FALSE(texture->HasOpaqueTexels());
}

}  // namespace
