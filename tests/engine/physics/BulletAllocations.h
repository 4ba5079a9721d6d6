#pragma once

// While it lives, Bullet's own allocations count in every live AllocationCounter.
class CountBulletAllocations {
 public:
  CountBulletAllocations();
  ~CountBulletAllocations();
  CountBulletAllocations(const CountBulletAllocations&) = delete;
  CountBulletAllocations& operator=(const CountBulletAllocations&) = delete;
};
