#pragma once

#include <atomic>

// Dense numbers for the types of one family (engine systems, scene singletons),
// given out on first use and the same in every engine, so that an engine finds
// its own instance of a type by index instead of by a hashed type name.
// Process-wide on purpose: the numbers name types, not state.
template <class Family>
int NextTypeNumber() {
  static std::atomic<int> next{0};
  return next++;
}

template <class Family, class T>
int TypeNumber() {
  static const int number = NextTypeNumber<Family>();
  return number;
}
