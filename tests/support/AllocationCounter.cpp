/*
 * Replaces the global operator new and delete with malloc and free, except under AddressSanitizer,
 * and counts allocations while at least one counter lives. All threads add to one running total,
 * and a counter reports how far it has grown since its own start.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Both are initialised at compile time, so allocations during the static initialisation of other
// files can already use them.
std::atomic<int64_t> allocations{0};
std::atomic<int> counting{0};
}  // namespace

void AllocationCounter::Note() {
  if (counting.load(std::memory_order_relaxed) > 0) allocations.fetch_add(1, std::memory_order_relaxed);
}

// AddressSanitizer owns operator new in sanitizer builds; counting happens in the normal build.
#if defined(__SANITIZE_ADDRESS__)
bool AllocationCounter::available() { return false; }
#else
bool AllocationCounter::available() { return true; }

namespace {
void* Allocate(std::size_t size) {
  // malloc(0) may return null, which would look like exhausted memory, so one byte is requested
  // instead.
  AllocationCounter::Note();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

AllocationCounter::AllocationCounter() : start_(allocations.load()) { ++counting; }
AllocationCounter::~AllocationCounter() { --counting; }
int64_t AllocationCounter::count() const { return allocations.load() - start_; }
