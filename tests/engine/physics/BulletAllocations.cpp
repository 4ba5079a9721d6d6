#include "BulletAllocations.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>

#include "support/AllocationCounter.h"

namespace {
void* BulletAllocate(size_t size) {
  AllocationCounter::Note();
  return std::malloc(size);
}

void BulletFree(void* p) { std::free(p); }
}  // namespace

// Bullet's default allocator is malloc too, so blocks allocated while counting
// may be freed after, and the other way round.
CountBulletAllocations::CountBulletAllocations() { btAlignedAllocSetCustom(BulletAllocate, BulletFree); }
CountBulletAllocations::~CountBulletAllocations() { btAlignedAllocSetCustom(nullptr, nullptr); }
