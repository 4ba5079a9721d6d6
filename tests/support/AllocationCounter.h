#pragma once

#include <cstdint>

// Counts global operator new calls while a counter lives (every test program
// replaces operator new to do so). Sanitizer builds keep their own allocator,
// and there `available()` is false.
class AllocationCounter {
 public:
  static bool available();
  AllocationCounter();
  ~AllocationCounter();
  int64_t count() const;
  // Counts one allocation made outside operator new (a library's own allocator).
  static void Note();

 private:
  int64_t start_;
};
