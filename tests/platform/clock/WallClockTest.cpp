/*
 * Checks that WallClock gives local time in ticks and that DateTimeFromTicks splits ticks into
 * calendar fields. The zone tests set TZ through a guard and compare the clock with std::time,
 * while others pin the time with an override and shift it with an offset. These settings outlive a
 * single call, so each test puts back what it changed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/clock/WallClock.h"

namespace platform {
namespace {

// Runs the clock under a fixed POSIX time zone and puts the previous one back.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    // The value is copied because the setenv below may invalidate the pointer that getenv
    // returned.
    if (const char* current = std::getenv("TZ")) previous = current;
    setenv("TZ", zone, 1);
    // Has the C library read TZ again; localtime_r is not required to notice the change by itself.
    tzset();
  }
  ~TimeZone() {
    if (previous) {
      setenv("TZ", previous->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> previous;
};

int64_t SecondsFromUnixTime(uint64_t ticks) {
  // The subtraction is unsigned, so ticks must not be earlier than the Unix epoch or the result
  // wraps.
  return static_cast<int64_t>((ticks - WallClock::UnixEpochTicks) / WallClock::TicksPerSecond);
}

TEST(WallClock, CountsLocalTimeIncludingTheZoneOffset) {
  // POSIX zone strings count hours west of UTC, so XYZ-3 is three hours ahead (10800 seconds) and
  // ABC+5:30 is behind by 19800 seconds.
  for (const auto& [zone, offsetSeconds] : {std::pair{"UTC0", 0}, {"XYZ-3", 3 * 3600}, {"ABC+5:30", -19800}}) {
    const TimeZone timeZone{zone};
    // Reading std::time on both sides gives exact bounds even if a second passes in between.
    const int64_t before = std::time(nullptr);
    const int64_t local = SecondsFromUnixTime(WallClock::NowTicks()) - offsetSeconds;
    const int64_t after = std::time(nullptr);
    EXPECT_GE(local, before) << zone;
    EXPECT_LE(local, after) << zone;
  }
}

TEST(WallClock, FollowsDaylightSavingTime) {
  // Central Europe: UTC+1 in winter, UTC+2 from the last Sunday of March.
  const TimeZone timeZone{"CET-1CEST,M3.5.0,M10.5.0/3"};
  std::tm local{};
  const std::time_t now = std::time(nullptr);
  localtime_r(&now, &local);
  // Takes the offset from the current date, so the test holds in whichever season it runs.
  const int64_t offsetSeconds = local.tm_isdst > 0 ? 7200 : 3600;
  EXPECT_NEAR(SecondsFromUnixTime(WallClock::NowTicks()) - offsetSeconds, now, 2);
}

TEST(WallClock, OverridePinsTheTimeUntilCleared) {
  WallClock::SetOverride(638448068960000000);
  EXPECT_EQ(WallClock::NowTicks(), 638448068960000000u);
  // Zero is a time like any other; only nullopt clears the override.
  WallClock::SetOverride(0);
  EXPECT_EQ(WallClock::NowTicks(), 0u);
  WallClock::SetOverride(std::nullopt);
  EXPECT_GT(WallClock::NowTicks(), WallClock::UnixEpochTicks);
}

TEST(WallClock, AnOffsetMovesTheGameClockEitherWayUntilCleared) {
  WallClock::SetOverride(638448068960000000);
  WallClock::SetOffset(90 * WallClock::TicksPerSecond);
  EXPECT_EQ(WallClock::NowTicks(), 638448068960000000u + 900000000u);
  // The cast keeps the product signed, so the offset can be negative. A new offset replaces the
  // old one: the result is 36000000000 ticks before the pinned time, with nothing left of the 90
  // seconds.
  WallClock::SetOffset(-3600 * static_cast<int64_t>(WallClock::TicksPerSecond));
  EXPECT_EQ(WallClock::NowTicks(), 638448068960000000u - 36000000000u);
  WallClock::SetOffset(0);
  EXPECT_EQ(WallClock::NowTicks(), 638448068960000000u);
  WallClock::SetOverride(std::nullopt);
}

TEST(WallClock, BreaksTicksIntoTheCalendar) {
  struct Case {
    uint64_t ticks;
    LocalDateTime expected;
  };
  // The first tick of year 1, the Unix epoch, a leap day, and the last tick of year 9999, whose
  // fraction of a second is dropped rather than rounded up.
  const Case cases[] = {
      {0, {1, 1, 1, 0, 0, 0}},
      {WallClock::UnixEpochTicks, {1970, 1, 1, 0, 0, 0}},
      {638448068960000000, {2024, 2, 29, 12, 34, 56}},
      {3155378975999999999, {9999, 12, 31, 23, 59, 59}},
  };
  for (const Case& c : cases) {
    const LocalDateTime got = DateTimeFromTicks(c.ticks);
    EXPECT_EQ(std::tie(got.year, got.month, got.day, got.hour, got.minute, got.second),
              std::tie(c.expected.year, c.expected.month, c.expected.day, c.expected.hour, c.expected.minute,
                       c.expected.second))
        << c.ticks;
  }
}

}  // namespace
}  // namespace platform
