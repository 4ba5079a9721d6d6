/*
 * Files object bounds under a level and a block of cells, and refiles an object only when that
 * block changes. Each cell touched is one membership, numbered slot * 8 + n, and memberships
 * sharing a bucket form a chain through next_. Link and Unfile must visit cells in the same order
 * and hash with the same shift, so Rehash relinks the objects in cells when the shift changes.
 */
#include "engine/physics/RayGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// Farther out than this an object goes to the list every ray tests, and rays
// take the tree walk, so that cell numbers always fit in 32 bits.
constexpr float kFarthest = 1.0e6f;
constexpr size_t kFewestBuckets = 64;
constexpr int kBucketsPerObject = 4;

uint32_t SlotOf(const btBroadphaseProxy& proxy) {
  return static_cast<uint32_t>(static_cast<const btCollisionObject*>(proxy.m_clientObject)->getUserIndex());
}

bool Near(const btVector3& point) {
  return std::abs(point.x()) < kFarthest && std::abs(point.y()) < kFarthest && std::abs(point.z()) < kFarthest;
}

}  // namespace

bool RayGrid::Suits(const btVector3& from, float length) const { return length <= kLongestRay && Near(from); }

RayGrid::Spot RayGrid::Locate(const btVector3& min, const btVector3& max) {
  Spot spot;
  if (!Near(min) || !Near(max)) return spot;
  // Bounds from 3 to 9 on an axis span cells 0 to 2 at 4 m, one too many, but only cell 0 at 16 m.
  // Floor puts -1 in cell -1, where a plain cast would give cell 0.
  for (int level = 0; level < kLevels; ++level) {
    const float size = CellSize(level);
    bool fits = true;
    for (int i = 0; i < 3; ++i) {
      spot.low[i] = static_cast<int32_t>(std::floor(min[i] / size));
      spot.high[i] = static_cast<int32_t>(std::floor(max[i] / size));
      fits = fits && spot.high[i] - spot.low[i] <= 1;
    }
    if (fits) {
      spot.level = level;
      return spot;
    }
  }
  // A blank spot rather than the last one tried, so that large spots compare equal in Place and a
  // moving large object keeps its place in the list.
  return Spot{};
}

// The top bits pick the bucket: 64 buckets mean a shift of 26, which leaves 0 to 63. Rehash must
// have run first, since shifting by the initial 32 is undefined.
uint32_t RayGrid::Bucket(int level, const Cell& cell) const {
  const uint32_t mixed = static_cast<uint32_t>(cell[0]) * 73856093u ^ static_cast<uint32_t>(cell[1]) * 19349663u ^
                         static_cast<uint32_t>(cell[2]) * 83492791u ^ static_cast<uint32_t>(level) * 2654435761u;
  return (mixed * 2654435769u) >> bucketShift_;
}

template <class Visit>
void RayGrid::ForEachCell(const Spot& spot, Visit&& visit) {
  int n = 0;
  for (int32_t x = spot.low[0]; x <= spot.high[0]; ++x) {
    for (int32_t y = spot.low[1]; y <= spot.high[1]; ++y) {
      for (int32_t z = spot.low[2]; z <= spot.high[2]; ++z) visit(Cell{x, y, z}, n++);
    }
  }
}

void RayGrid::Place(const btBroadphaseProxy& proxy) {
  const uint32_t slot = SlotOf(proxy);
  Reserve(slot);
  boxes_[slot] = {proxy.m_aabbMin, proxy.m_aabbMax};
  const Spot spot = Locate(proxy.m_aabbMin, proxy.m_aabbMax);
  Entry& entry = entries_[slot];
  if (entry.proxy && entry.spot == spot) {
    entry.proxy = &proxy;
    return;
  }
  // Unfile finds the old chains through entry.spot, so it must run before the new spot is stored.
  if (entry.proxy) Unfile(slot);
  entry.proxy = &proxy;
  entry.spot = spot;
  File(slot);
}

void RayGrid::Remove(const btBroadphaseProxy& proxy) {
  const uint32_t slot = SlotOf(proxy);
  if (slot >= entries_.size() || entries_[slot].proxy != &proxy) return;
  Unfile(slot);
  entries_[slot].proxy = nullptr;
}

// Makes room for the slot; the buckets grow with the slots so that chains stay short.
void RayGrid::Reserve(uint32_t slot) {
  if (slot < entries_.size()) return;
  entries_.resize(slot + 1);
  boxes_.resize(entries_.size());
  walked_.resize(entries_.size(), 0);
  next_.resize(entries_.size() * kCellsPerObject, -1);
  // 100 slots ask for 400 buckets and get 512, a power of two as the shift requires. next_ has
  // already grown, because relinking writes to it.
  const size_t wanted = std::bit_ceil(std::max(kFewestBuckets, entries_.size() * kBucketsPerObject));
  if (wanted > buckets_.size()) Rehash(wanted);
}

void RayGrid::Rehash(size_t bucketCount) {
  buckets_.assign(bucketCount, -1);
  bucketShift_ = 32 - static_cast<uint32_t>(std::countr_zero(bucketCount));
  for (uint32_t slot = 0; slot < entries_.size(); ++slot) {
    const Entry& entry = entries_[slot];
    if (entry.proxy && entry.spot.level != kLarge) Link(slot);
  }
}

void RayGrid::Link(uint32_t slot) {
  const Spot& spot = entries_[slot].spot;
  ForEachCell(spot, [&](const Cell& cell, int n) {
    int32_t& head = buckets_[Bucket(spot.level, cell)];
    const auto member = static_cast<int32_t>(slot * kCellsPerObject + n);
    next_[member] = head;
    head = member;
  });
}

void RayGrid::File(uint32_t slot) {
  Entry& entry = entries_[slot];
  if (entry.spot.level == kLarge) {
    entry.largeIndex = static_cast<uint32_t>(large_.size());
    large_.push_back(slot);
    return;
  }
  Link(slot);
  ++filed_[entry.spot.level];
}

void RayGrid::Unfile(uint32_t slot) {
  const Entry& entry = entries_[slot];
  if (entry.spot.level == kLarge) {
    // The last entry fills the gap; if it is the one being removed, it overwrites itself and is
    // popped.
    const uint32_t moved = large_.back();
    large_[entry.largeIndex] = moved;
    entries_[moved].largeIndex = entry.largeIndex;
    large_.pop_back();
    return;
  }
  ForEachCell(entry.spot, [&](const Cell& cell, int n) {
    const auto member = static_cast<int32_t>(slot * kCellsPerObject + n);
    // Follows links rather than memberships, so a chain's head and its middle unlink alike. The
    // membership must be in this chain, as the loop has no test for the end.
    int32_t* link = &buckets_[Bucket(entry.spot.level, cell)];
    while (*link != member) link = &next_[*link];
    *link = next_[member];
  });
  --filed_[entry.spot.level];
}

// A fresh mark for the objects a walk tests; when the count wraps, old marks are cleared.
uint32_t RayGrid::StartWalk() {
  // Zero is the mark of slots no walk has met, so no walk may use it.
  if (++walk_ == 0) {
    std::fill(walked_.begin(), walked_.end(), 0u);
    walk_ = 1;
  }
  return walk_;
}
