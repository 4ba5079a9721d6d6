#pragma once

#include <algorithm>
#include <array>
#include <utility>
#include <cstddef>
#include <cstdint>
#include <vector>

// Sorts 64-bit keys ascending with a byte-wise radix sort, skipping the bytes every key
// shares (a pair key of two small slot numbers varies in four of its eight). `scratch`
// is working room kept by the caller, so a steady caller allocates nothing. Short lists
// go to std::sort, which wins below a few hundred keys.
inline void SortKeys(std::vector<uint64_t>& keys, std::vector<uint64_t>& scratch) {
  constexpr size_t kRadixFrom = 256;
  if (keys.size() < kRadixFrom) {
    std::sort(keys.begin(), keys.end());
    return;
  }
  std::array<std::array<size_t, 256>, 8> counts{};
  for (const uint64_t key : keys) {
    for (int byte = 0; byte < 8; ++byte) ++counts[byte][(key >> (byte * 8)) & 0xFF];
  }
  scratch.resize(keys.size());
  for (int byte = 0; byte < 8; ++byte) {
    std::array<size_t, 256>& count = counts[byte];
    if (count[(keys.front() >> (byte * 8)) & 0xFF] == keys.size()) continue;
    size_t offset = 0;
    for (size_t& c : count) offset += std::exchange(c, offset);
    for (const uint64_t key : keys) scratch[count[(key >> (byte * 8)) & 0xFF]++] = key;
    keys.swap(scratch);
  }
}
