#pragma once

#include <cstddef>

// Starts loading an object into the cache ahead of a walk that will read it. A crowd's
// components and entities lie far apart in memory; a walk over thousands of them that
// loads the next few ahead waits for several misses at once instead of one by one.
template <class T>
inline void PrefetchObject(const T* object, size_t bytes = sizeof(T)) {
  if (!object) return;
  const char* start = reinterpret_cast<const char*>(object);
  for (size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(start + offset);
}
