#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/CellWalk.h"
#include "engine/physics/RayShapes.h"

// The broadphase's bounds filed in a spatial hash of cubic cells, for short
// rays: a ray of a few metres visits a handful of cells however full the world
// is, where a walk down a bounding volume tree gets deeper as the world fills.
// An object files under the finest of three cell sizes (4, 16 and 64 m) at
// which its bounds touch at most two cells per axis, in every cell they touch;
// bigger or far-off ones (ground, level meshes) sit in one list that every ray
// tests. Cells share hash buckets without keys: an object met through another
// cell's bucket is turned away by its bounds like any other miss.
// Objects are keyed by their collision object's user index (the collider's
// slot), so once the grid has grown to the world's size it allocates nothing.
class RayGrid {
 public:
  // Longer rays cross so many cells that the tree walk is cheaper.
  static constexpr float kLongestRay = 64.0f;

  // The object's bounds were set (it entered, moved or changed shape).
  void Place(const btBroadphaseProxy& proxy);
  void Remove(const btBroadphaseProxy& proxy);

  // Whether a ray of `length` from `from` is one for the grid.
  bool Suits(const btVector3& from, float length) const;

  // Calls `test(proxy)` once for each object whose bounds the ray from `from`
  // along the unit `direction` (with per-axis reciprocal `inverse`) enters
  // within `reach()`, which may shrink as hits come in.
  template <class Reach, class Test>
  void Walk(const btVector3& from, const btVector3& direction, const btVector3& inverse, Reach&& reach, Test&& test);

 private:
  static constexpr int kLevels = 3;
  static constexpr int kLarge = kLevels;  // the level of objects in the list every ray tests
  static constexpr int kCellsPerObject = 8;
  using Cell = std::array<int32_t, 3>;
  static constexpr float CellSize(int level) { return 4.0f * static_cast<float>(1 << (2 * level)); }

  // Where an object is filed: its level and the corners of its block of cells.
  struct Spot {
    int level = kLarge;
    Cell low{};
    Cell high{};
    bool operator==(const Spot&) const = default;
  };
  struct Entry {
    const btBroadphaseProxy* proxy = nullptr;  // null while nothing is filed under the slot
    Spot spot;
    uint32_t largeIndex = 0;  // its place in large_, for objects there
  };
  // The object's bounds, copied so that a walk reads one dense array rather
  // than Bullet's proxies scattered over the heap.
  struct Box {
    btVector3 min;
    btVector3 max;
  };

  static Spot Locate(const btVector3& min, const btVector3& max);
  uint32_t Bucket(int level, const Cell& cell) const;
  template <class Visit>
  static void ForEachCell(const Spot& spot, Visit&& visit);
  void Reserve(uint32_t slot);
  void Rehash(size_t bucketCount);
  void File(uint32_t slot);
  void Link(uint32_t slot);
  void Unfile(uint32_t slot);
  uint32_t StartWalk();

  std::vector<Entry> entries_;    // by slot
  std::vector<Box> boxes_;        // by slot
  std::vector<uint32_t> walked_;  // by slot: the last walk that met it
  std::vector<int32_t> next_;     // by membership (slot * 8 + n): the next membership in its bucket, -1 ends
  std::vector<int32_t> buckets_;  // the first membership of each bucket, -1 for none
  uint32_t bucketShift_ = 32;
  std::vector<uint32_t> large_;
  std::array<int, kLevels> filed_{};  // objects filed at each level
  uint32_t walk_ = 0;
};

template <class Reach, class Test>
void RayGrid::Walk(const btVector3& from, const btVector3& direction, const btVector3& inverse, Reach&& reach,
                   Test&& test) {
  const uint32_t walk = StartWalk();
  auto consider = [&](uint32_t slot) {
    if (walked_[slot] == walk) return;
    walked_[slot] = walk;
    const Box& box = boxes_[slot];
    float distance;
    if (RayEntersBox(from, inverse, box.min, box.max, reach(), distance)) test(*entries_[slot].proxy);
  };
  for (const uint32_t slot : large_) consider(slot);
  for (int level = 0; level < kLevels; ++level) {
    if (filed_[level] == 0) continue;
    CellWalk cells(from, direction, CellSize(level));
    do {
      for (int32_t member = buckets_[Bucket(level, cells.cell)]; member >= 0; member = next_[member]) {
        consider(static_cast<uint32_t>(member) / kCellsPerObject);
      }
    } while (cells.Advance(reach()));
  }
}
