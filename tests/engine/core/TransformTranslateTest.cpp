#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Along its own axes: its world rotation (a turned parent's included), not its scale.
TEST(TransformTranslate, SelfMovesAlongTheEntitysOwnAxesAndWorldAlongTheWorlds) {
  Engine engine;
  Entity* parent = CreateEntity("rig");
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale(glm::vec3(2.0f));
  Entity* body = CreateEntity("body", parent);
  body->transform().SetPosition({1, 0, 0});

  body->transform().Translate({0, 0, -1}, Space::Self);  // forward is -Z: turned 90 degrees, it points to -X
  ExpectNear(body->transform().Position(), {0, 0, 0});
  body->transform().Translate({1, 0, 0}, Space::Self);  // its right is world -Z
  ExpectNear(body->transform().Position(), {0, 0, -1});
  body->transform().Translate({1, 0, 0}, Space::World);
  ExpectNear(body->transform().Position(), {1, 0, -1});
}

}  // namespace
