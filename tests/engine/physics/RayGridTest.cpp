#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/physics/RayGrid.h"
#include "platform/random/Random.h"

namespace {

// Objects as the broadphase hands them to the grid: a proxy with bounds whose
// collision object carries the slot in its user index.
struct FakeObject {
  btCollisionObject object;
  btBroadphaseProxy proxy;
  bool filed = false;
};

class RayGridWorld {
 public:
  explicit RayGridWorld(int count) : objects_(count) {
    for (int slot = 0; slot < count; ++slot) {
      objects_[slot] = std::make_unique<FakeObject>();
      objects_[slot]->object.setUserIndex(slot);
      objects_[slot]->proxy.m_clientObject = &objects_[slot]->object;
    }
  }

  void Put(int slot, const btVector3& min, const btVector3& max) {
    FakeObject& o = *objects_[slot];
    o.proxy.m_aabbMin = min;
    o.proxy.m_aabbMax = max;
    o.filed = true;
    grid.Place(o.proxy);
  }
  void Take(int slot) {
    objects_[slot]->filed = false;
    grid.Remove(objects_[slot]->proxy);
  }

  // What the grid reports for the ray, and what testing every object would find.
  std::multiset<int> Walked(const btVector3& from, const btVector3& direction, float length) {
    std::multiset<int> met;
    grid.Walk(
        from, direction, Inverse(direction), [length] { return length; },
        [&met](const btBroadphaseProxy& proxy) {
          met.insert(static_cast<const btCollisionObject*>(proxy.m_clientObject)->getUserIndex());
        });
    return met;
  }
  std::multiset<int> Expected(const btVector3& from, const btVector3& direction, float length) const {
    std::multiset<int> met;
    for (const auto& o : objects_) {
      float distance;
      if (o->filed &&
          RayEntersBox(from, Inverse(direction), o->proxy.m_aabbMin, o->proxy.m_aabbMax, length, distance)) {
        met.insert(o->object.getUserIndex());
      }
    }
    return met;
  }

  RayGrid grid;

 private:
  static btVector3 Inverse(const btVector3& d) {
    btVector3 inverse;
    for (int i = 0; i < 3; ++i) inverse[i] = d[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / d[i];
    return inverse;
  }
  std::vector<std::unique_ptr<FakeObject>> objects_;
};

btVector3 RandomPoint(platform::Random& random, float half) {
  return {random.Range(-half, half), random.Range(-half / 4, half / 4), random.Range(-half, half)};
}

// Boxes of every size the grid files differently: within one fine cell, across
// fine cells, at the coarser levels, too big for any level, and far off.
void Scatter(RayGridWorld& world, platform::Random& random, int count) {
  constexpr float kSizes[] = {0.3f, 1.0f, 3.9f, 7.0f, 30.0f, 100.0f};
  for (int slot = 0; slot < count; ++slot) {
    const float size = kSizes[slot % 6] * random.Range(0.5f, 1.0f);
    btVector3 centre = RandomPoint(random, 60.0f);
    if (slot % 97 == 0) centre.setX(2.0e6f);
    const btVector3 half(size / 2, size / 3, size / 2);
    world.Put(slot, centre - half, centre + half);
  }
}

// Random short rays, some along an axis, some starting on cell borders or
// at the far-off objects: the grid meets exactly the objects whose bounds the
// ray enters, each once, before and after objects move, change size or leave.
TEST(RayGrid, MeetsEveryObjectTheRayEntersOnce) {
  constexpr int kObjects = 600;
  platform::Random random(11);
  RayGridWorld world(kObjects);
  Scatter(world, random, kObjects);
  auto checkRays = [&](const char* phase) {
    for (int i = 0; i < 400; ++i) {
      btVector3 from = RandomPoint(random, 60.0f);
      if (i % 7 == 0) from = btVector3(4.0f * static_cast<float>(i % 5), 0.0f, -16.0f);
      btVector3 direction = RandomPoint(random, 1.0f);
      if (i % 3 == 0) direction = btVector3(0, 0, i % 2 ? 1.0f : -1.0f);
      if (direction.length2() < 1e-6f) direction = btVector3(1, 0, 0);
      direction.normalize();
      const float length = random.Range(0.5f, RayGrid::kLongestRay);
      ASSERT_EQ(world.Walked(from, direction, length), world.Expected(from, direction, length))
          << phase << ": ray " << i;
    }
  };
  checkRays("placed");
  for (int slot = 0; slot < kObjects; slot += 3) {
    const btVector3 centre = RandomPoint(random, 60.0f);
    const btVector3 half(random.Range(0.1f, 20.0f), 1.0f, random.Range(0.1f, 3.0f));
    world.Put(slot, centre - half, centre + half);
  }
  for (int slot = 1; slot < kObjects; slot += 7) world.Take(slot);
  checkRays("moved and removed");
}

TEST(RayGrid, TakesOnlyShortRaysNearTheOrigin) {
  RayGrid grid;
  EXPECT_TRUE(grid.Suits({10, 0, -10}, RayGrid::kLongestRay));
  EXPECT_FALSE(grid.Suits({10, 0, -10}, RayGrid::kLongestRay * 2));
  EXPECT_FALSE(grid.Suits({3.0e6f, 0, 0}, 1.0f));
}

}  // namespace
