#pragma once

#include <cstdint>

// Counts global operator new calls while a counter lives (this test program
// replaces operator new to do so). Sanitizer builds keep their own allocator,
// and there `available()` is false.
class AllocationCounter {
 public:
  static bool available();
  AllocationCounter();
  ~AllocationCounter();
  int64_t count() const;

 private:
  int64_t start_;
};
