/*
 * Reads the system clock as local time in 100 ns ticks and splits such ticks back into a calendar
 * date and time of day. NowTicks starts from the pinned value if one is set, otherwise from the
 * device clock, and adds the offset in either case. The pin and the offset are separate relaxed
 * atomics, so threads may read and set them freely, but a reader gets no joint snapshot of the
 * two.
 */
#include "platform/clock/WallClock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <limits>

namespace platform {
namespace {

// Beyond the last representable date, so it never collides with a pinned time.
constexpr uint64_t kNoOverride = std::numeric_limits<uint64_t>::max();
std::atomic<uint64_t> overrideTicks{kNoOverride};
std::atomic<int64_t> offsetTicks{0};

uint64_t RealNowTicks() {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch());
  // Rounding down, not toward zero, keeps the remainder from being negative: half a second before
  // 1970 becomes -1 s plus 0.5 s.
  const auto wholeSeconds = floor<seconds>(sinceEpoch);
  const std::time_t unixSeconds = static_cast<std::time_t>(wholeSeconds.count());
  std::tm local{};
  localtime_r(&unixSeconds, &local);
  // tm_gmtoff is the zone's distance east of UTC at that moment, so two hours ahead adds 7200
  // seconds.
  const int64_t localSeconds = static_cast<int64_t>(unixSeconds) + local.tm_gmtoff;
  const auto subSecondTicks = static_cast<uint64_t>((sinceEpoch - wholeSeconds).count() / 100);
  // Unsigned wrap-around keeps this right for (unlikely) times before 1970 too.
  return WallClock::UnixEpochTicks + static_cast<uint64_t>(localSeconds) * WallClock::TicksPerSecond + subSecondTicks;
}

}  // namespace

uint64_t WallClock::NowTicks() {
  const uint64_t pinned = overrideTicks.load(std::memory_order_relaxed);
  const uint64_t device = pinned != kNoOverride ? pinned : RealNowTicks();
  // Two's-complement wrap-around adds a negative offset.
  return device + static_cast<uint64_t>(offsetTicks.load(std::memory_order_relaxed));
}

void WallClock::SetOffset(int64_t ticks) { offsetTicks.store(ticks, std::memory_order_relaxed); }

void WallClock::SetOverride(std::optional<uint64_t> ticks) {
  overrideTicks.store(ticks.value_or(kNoOverride), std::memory_order_relaxed);
}

LocalDateTime DateTimeFromTicks(uint64_t ticks) {
  using namespace std::chrono;
  constexpr uint64_t ticksPerDay = WallClock::TicksPerSecond * 86'400;
  const sys_days firstDay{year{1} / January / 1};
  // For 621'355'968'000'000'000 ticks the division gives 719'162 whole days, which lands on
  // 1970-01-01.
  const year_month_day date{firstDay + days{static_cast<int64_t>(ticks / ticksPerDay)}};
  const uint64_t secondOfDay = ticks % ticksPerDay / WallClock::TicksPerSecond;
  return LocalDateTime{static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()),
                       static_cast<unsigned>(secondOfDay / 3600),
                       static_cast<unsigned>(secondOfDay / 60 % 60),
                       static_cast<unsigned>(secondOfDay % 60)};
}

}  // namespace platform
