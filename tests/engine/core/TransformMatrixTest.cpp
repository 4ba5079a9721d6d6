/*
 * Builds a three-deep chain of entities and checks that the engine's world matrix for the last one
 * matches a reference made from plain glm products, multiplied from the root down to the leaf.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace {

// Read from right to left, a point is scaled first, then turned, then moved. Matrix products don't
// commute, so the factors must keep this order to serve as the reference.
glm::mat4 FullLocalMatrix(const Transform& t) {
  return glm::scale(glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()),
                    t.LocalScale());
}

// The placement matrices are built without multiplying out their zero terms; through a
// chain of turned, unevenly scaled parents they still equal the full products.
TEST(TransformMatrix, AChainsMatrixIsTheProductOfItsLocalPlacements) {
  Engine engine;
  Entity* root = CreateEntity("root");
  root->transform().SetLocalPosition({3, -2, 7});
  root->transform().SetLocalEulerAngles({10, 35, -5});
  root->transform().SetLocalScale({2, 0.5f, 1.5f});
  Entity* arm = CreateEntity("arm", root);
  arm->transform().SetLocalPosition({0.4f, 1.3f, -0.2f});
  arm->transform().SetLocalEulerAngles({-60, 5, 20});
  arm->transform().SetLocalScale({1, 3, 0.25f});
  Entity* hand = CreateEntity("hand", arm);
  hand->transform().SetLocalPosition({0, -0.5f, 0.1f});
  hand->transform().SetLocalEulerAngles({0, 0, 90});

  const glm::mat4 expected =
      FullLocalMatrix(root->transform()) * FullLocalMatrix(arm->transform()) * FullLocalMatrix(hand->transform());
  const glm::mat4 built = hand->transform().LocalToWorldMatrix();
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      // The comparison is exact, with no tolerance, so a change to the matrix code that merely
      // rounds differently fails here too. Zeros of opposite sign still compare equal.
      EXPECT_EQ(built[column][row], expected[column][row]) << column << "," << row;
    }
  }
}

}  // namespace
