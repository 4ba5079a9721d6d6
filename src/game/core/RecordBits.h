#pragma once

#include <cstdint>

// The record's bit sets (unlocked maps, owned weapons) are 32-bit: index i uses
// bit i mod 32, so index 32 shares the bit of index 0.
inline uint32_t RecordBit(int index) { return 1u << (static_cast<uint32_t>(index) & 31u); }

inline bool HasRecordBit(int32_t bits, int index) { return (static_cast<uint32_t>(bits) & RecordBit(index)) != 0; }

inline void SetRecordBit(int32_t& bits, int index) {
  bits = static_cast<int32_t>(static_cast<uint32_t>(bits) | RecordBit(index));
}
