#pragma once

#include <cstdint>

// Counts heap allocations while a counter lives: global operator new (this
// test program replaces it) and Bullet's own allocator (hooked while counting).
// Sanitizer builds keep their own allocator, and there `available()` is false.
class AllocationCounter {
 public:
  static bool available();
  AllocationCounter();
  ~AllocationCounter();
  int64_t count() const;

 private:
  int64_t start_;
};
