/*
 * Checks the generated meshes, the height fields behind terrain, and how a renderer picks its mesh
 * and materials. A table of shapes feeds one parameterised test of winding, normals and bounds,
 * while the height field and renderer tests use small hand-made cases. Everything is checked on
 * CPU-side data and nothing is drawn.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace {

// One row of the shape table. The maker is a plain function pointer, so its lambda cannot capture
// anything. The name becomes part of the test's name and also selects the looser height check for
// terrain.
struct ShapeCase {
  const char* name;
  std::shared_ptr<Mesh> (*make)();
  glm::vec3 expectedSize;
};

// Sizes are full extents, not half ones. The capsule of radius 0.5 and height 2 is expected to be
// 2 tall in all, so its height includes the round caps.
const ShapeCase kShapes[] = {
    {"box",
     [] {
       return Mesh::Box({1, 2, 3});
     },
     {1, 2, 3}},
    {"sphere",
     [] {
       return Mesh::Sphere({2, 2, 2});
     },
     {2, 2, 2}},
    {"ellipsoid",
     [] {
       return Mesh::Sphere({1, 3, 2}, 16);
     },
     {1, 3, 2}},
    {"capsule", [] { return Mesh::Capsule(0.5f, 2.0f); }, {1, 2, 1}},
    {"cylinder",
     [] {
       return Mesh::Cylinder({1, 2, 1});
     },
     {1, 2, 1}},
    {"cone",
     [] {
       return Mesh::Cone({2, 1, 2}, 8);
     },
     {2, 1, 2}},
    {"plane",
     [] {
       return Mesh::Plane({4, 2}, 3);
     },
     {4, 0, 2}},
    {"terrain",
     [] {
       return Mesh::Terrain(Heightfield::Hills(16, {10, 2, 10}, 5));
     },
     {10, 2, 10}},
};

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, TrianglesFaceOutwardAndFitTheRequestedSize) {
  const std::shared_ptr<Mesh> mesh = GetParam().make();
  ASSERT_FALSE(mesh->indices.empty());
  ASSERT_EQ(mesh->indices.size() % 3, 0u);
  // Every index is checked before the loop below uses it to read a vertex.
  for (uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());

  // Wrong triangles are counted and reported once, as a bad winding would otherwise print a
  // failure for each.
  int inward = 0;
  for (size_t t = 0; t < mesh->indices.size(); t += 3) {
    const MeshVertex& a = mesh->vertices[mesh->indices[t]];
    const MeshVertex& b = mesh->vertices[mesh->indices[t + 1]];
    const MeshVertex& c = mesh->vertices[mesh->indices[t + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // A triangle without area has no facing, and its dot product near zero would be counted as
    // inward.
    if (glm::length(face) < 1e-7f) continue;  // the degenerate triangles at poles and apexes
    // Counter-clockwise winding seen from the side the normals point to.
    if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++inward;
  }
  EXPECT_EQ(inward, 0);
  for (const MeshVertex& v : mesh->vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);

  const glm::vec3 size = mesh->bounds.max - mesh->bounds.min;
  const glm::vec3 expected = GetParam().expectedSize;
  for (int axis = 0; axis < 3; ++axis) {
    // The requested terrain height is a limit and not an exact size. For a height of 2 the hills
    // must span more than 1.2 and at most 2.
    if (std::string(GetParam().name) == "terrain" && axis == 1) {
      EXPECT_LE(size.y, expected.y + 1e-4f) << "hills stay within the height";
      EXPECT_GT(size.y, 0.6f * expected.y) << "and use most of it";
    } else {
      EXPECT_NEAR(size[axis], expected[axis], 1e-4f) << "axis " << axis;
    }
  }
  // Subtracting the centre's own y leaves only x and z, so a shape must be centred on the vertical
  // axis but may sit at any height.
  EXPECT_NEAR(glm::length(mesh->bounds.center() - glm::vec3(0, mesh->bounds.center().y, 0)), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeightfieldTest, TextureTopRowIsTheFarEdgeAndHeightsInterpolate) {
  // 2x2 image: bottom row black, top row white.
  std::vector<uint8_t> rgba = {0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  const Heightfield field = Heightfield::FromTexture(*Texture::FromPixels(2, 2, rgba), {10, 4, 10}, 64);
  ASSERT_EQ(field.columns, 2);
  ASSERT_EQ(field.rows, 2);
  EXPECT_FLOAT_EQ(field.HeightAt(0, -5), 4.0f) << "-Z edge is the image's top";
  EXPECT_FLOAT_EQ(field.HeightAt(0, 5), 0.0f);
  // Halfway between the edges the height is the mean of 0 and 4. The x of 3 makes no difference
  // because both columns are equal.
  EXPECT_FLOAT_EQ(field.HeightAt(3, 0), 2.0f);
  EXPECT_FLOAT_EQ(field.HeightAt(0, -50), 4.0f) << "clamped outside";
}

TEST(HeightfieldTest, HillsMeetFlatGroundAtTheBorder) {
  const Heightfield field = Heightfield::Hills(32, {50, 6, 50}, 9);
  // The edges at row 0, column 0 and row 31 are compared with exactly zero, so terrain joins flat
  // ground without a step.
  for (int i = 0; i < 32; ++i) {
    EXPECT_FLOAT_EQ(field.At(i, 0), 0.0f);
    EXPECT_FLOAT_EQ(field.At(0, i), 0.0f);
    EXPECT_FLOAT_EQ(field.At(i, 31), 0.0f);
  }
  EXPECT_NE(Heightfield::Hills(32, {50, 6, 50}, 10).heights, field.heights) << "the seed changes the hills";
}

TEST(MeshRendererTest, EqualShapesShareOneMeshAndShapeFieldsComeFromTheScene) {
  RegisterRenderTypes();
  Engine engine;
  auto* a = CreateEntity("a")->Add<MeshRenderer>();
  auto* b = CreateEntity("b")->Add<MeshRenderer>();
  auto* c = CreateEntity("c")->Add<MeshRenderer>();
  for (MeshRenderer* r : {a, b, c}) r->mesh = MeshShape::Cylinder;
  c->size = {2, 1, 2};
  // Equality of the pointers shows that both renderers hold the same mesh object and not just
  // equal geometry.
  EXPECT_EQ(a->sharedMesh(), b->sharedMesh());
  EXPECT_NE(a->sharedMesh(), c->sharedMesh());
  EXPECT_NEAR(c->sharedMesh()->bounds.max.x, 1.0f, 1e-5f);

  c->size = {1, 1, 1};
  // A mesh was already handed out for the old size, so the changed field has to be followed by
  // RebuildShape.
  c->RebuildShape();
  EXPECT_EQ(c->sharedMesh(), a->sharedMesh()) << "the same shape again";
  auto custom = Mesh::Box({3, 3, 3});
  c->SetMesh(custom);
  EXPECT_EQ(c->sharedMesh(), custom);
  // Setting a mesh directly also changes the shape field, so it no longer claims to be a cylinder.
  EXPECT_EQ(c->mesh, MeshShape::Custom);
}

TEST(MeshRendererTest, MaterialsSwapCheaplyAndDefaultToPlainGrey) {
  RegisterRenderTypes();
  Engine engine;
  auto* r = CreateEntity("r")->Add<MeshRenderer>();
  ASSERT_NE(r->material(0), nullptr);
  EXPECT_EQ(r->material(0)->shader, MaterialKind::Lit);
  auto red = Material::Create(MaterialKind::Unlit, {1, 0, 0, 1});
  auto tint = Material::Create(MaterialKind::SeeThrough, {0, 1, 1, 1});
  r->SetMaterial(0, red);
  r->SetMaterial(1, tint);
  EXPECT_EQ(r->materialCount(), 2);
  EXPECT_EQ(r->material(1), tint);
  r->SetMaterial(1, red);
  EXPECT_EQ(r->material(1), red);
  // An index past the last slot gives the default material instead of failing, as slot 0 did
  // before it was set.
  EXPECT_EQ(r->material(7)->name, "default");
}

}  // namespace
