#pragma once

#include <cstddef>
#include <cstdint>

// Starts loading an object (every cache line its first `bytes` touch) into the cache
// ahead of a walk that will read it. A crowd's components and entities lie far apart
// in memory; a walk over thousands of them that loads the next few ahead waits for
// several misses at once instead of one by one.
template <class T>
inline void PrefetchObject(const T* object, size_t bytes = sizeof(T)) {
  constexpr uintptr_t kLine = 64;
  if (!object || bytes == 0) return;
  const uintptr_t start = reinterpret_cast<uintptr_t>(object);
  const uintptr_t end = start + bytes;
  for (uintptr_t line = start & ~(kLine - 1); line < end; line += kLine) {
    const void* address = reinterpret_cast<const void*>(line);
    __builtin_prefetch(address);
    // GCC drops a loop whose only work is prefetching; this empty statement keeps it.
    asm volatile("" : : "r"(address));
  }
}
