#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// The device's local wall-clock time as 100 ns ticks since 0001-01-01 00:00 (proleptic
// Gregorian), the form the player record keeps its timestamps in.
class WallClock {
 public:
  static constexpr uint64_t TicksPerSecond = 10'000'000;
  static constexpr uint64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00

  // Local time: UTC plus the current offset of the device's time zone, daylight saving included.
  static uint64_t NowTicks();
  // Pins NowTicks() to a fixed value for tests and tools; nullopt returns to the real clock.
  static void SetOverride(std::optional<uint64_t> ticks);
  // Moves the game's clock by `ticks` (either way) from the device's, which stays as it is.
  static void SetOffset(int64_t ticks);
};

struct LocalDateTime {
  int year;
  unsigned month;  // 1..12
  unsigned day;    // 1..31
  unsigned hour;
  unsigned minute;
  unsigned second;
};

LocalDateTime DateTimeFromTicks(uint64_t ticks);

}  // namespace platform
