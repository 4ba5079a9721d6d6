/*
 * Computes the energy stock from the wall clock: the remaining time is the period length minus the
 * time since `lastChestOpenned`, so regeneration needs no running process. InitEnergyTimer loads
 * the record and settles the time spent away; after that Timer refreshes `secondsLeft`, and the
 * caller decides when to credit a bar and restart the period. Changes to the count go through
 * StoreCount and changes to the period start are written to the record too, so memory and record
 * stay in step.
 */
#include "game/economy/EnergyTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodecs.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "game/core/SaveManager.h"
#include "platform/clock/WallClock.h"

namespace {

// With ticks of 100 ns this is 10,000.
constexpr uint64_t kTicksPerMillisecond = platform::WallClock::TicksPerSecond / 1000;

SaveManager& Save() { return SaveManager::Instance(); }

}  // namespace

void EnergyTimer::Reflect(TypeBuilder<EnergyTimer>& t) {
  t.Field("energyFillTime", &EnergyTimer::energyFillTime, FieldRange{1, 1e9})
      .Field("totalEnergyBars", &EnergyTimer::totalEnergyBars, FieldRange{0, 1000})
      .Field("remainingEnergyBars", &EnergyTimer::remainingEnergyBars)
      .Field("lastChestOpenned", &EnergyTimer::lastChestOpenned)
      .Field("secondsLeft", &EnergyTimer::secondsLeft)
      .Field("gameExitTime", &EnergyTimer::gameExitTime)
      .Field("gameStartTime", &EnergyTimer::gameStartTime);
}

void EnergyTimer::InitEnergyTimer() {
  SaveState& state = Save().state;
  // Cut back before the count is loaded below, so the in-memory stock starts within its maximum.
  if (state.remainingEnergyBars > totalEnergyBars) {
    Log::Info("Energy: the record held " + std::to_string(state.remainingEnergyBars) + " bars, more than the " +
              std::to_string(totalEnergyBars) + " a stock holds; cut back to the maximum");
    state.remainingEnergyBars = totalEnergyBars;
    Save().Save();
  }
  lastChestOpenned = state.lastChestOpenned;
  if (state.isPlayingFirstTime) {
    state.remainingEnergyBars = totalEnergyBars;
    state.isPlayingFirstTime = false;
  }
  remainingEnergyBars = state.remainingEnergyBars;
  Save().Save();
  gameStartTime = secondsLeft;
  GetGameExitTime();
  // Needs the count and period start loaded above. It runs before SetEnergyTimer because paying
  // the missed periods may fill the stock, and only a full stock has its expired period restarted
  // there.
  EnergyBarsOnGameStop();
  SetEnergyTimer();
}

void EnergyTimer::Timer() {
  const uint64_t now = platform::WallClock::NowTicks();
  // The subtraction below is unsigned: a start later than `now` would wrap round to a huge elapsed
  // time.
  ClampFutureStart(now);
  const auto elapsedMs = static_cast<float>((now - lastChestOpenned) / kTicksPerMillisecond);
  // With a period of 50,000 ms and 20,000 ms elapsed, 30 seconds are left; past the period the
  // result turns negative, which is the expiry signal.
  secondsLeft = (energyFillTime - elapsedMs) / 1000.0f;
  gameStartTime = secondsLeft;
}

void EnergyTimer::ClampFutureStart(uint64_t now) {
  if (lastChestOpenned <= now) return;
  Log::Info("Energy: the last energy time lies in the future (the clock was set back); the period restarts now");
  lastChestOpenned = now;
  Save().state.lastChestOpenned = now;
  Save().Save();
}

std::string EnergyTimer::EneryTimerText() {
  float s = secondsLeft;
  // Integer division keeps only whole hours, which are then taken off: 3725.5 becomes 125.5 and
  // reads "02:05". The shortened value is also written back to `secondsLeft`, so call Timer again
  // before using that field for anything else.
  s -= static_cast<float>(static_cast<int>(std::trunc(s)) / 3600 * 3600);
  secondsLeft = s;
  const int whole = static_cast<int>(std::trunc(s));
  return FormatNumber::TwoDigits(whole / 60) + ":" + FormatNumber::TwoDigits(whole % 60);
}

bool EnergyTimer::IsEnergyTimerFinished() {
  Timer();
  return secondsLeft < 0.0f;
}

void EnergyTimer::ResetTimer() {
  const uint64_t now = platform::WallClock::NowTicks();
  Save().state.lastChestOpenned = now;
  lastChestOpenned = now;
  Save().Save();
}

void EnergyTimer::AddEnergyBar(int32_t value) {
  if (remainingEnergyBars < totalEnergyBars) {
    const int32_t room = totalEnergyBars - remainingEnergyBars;
    // With 7 of 8 bars, a credit of 5 adds just 1. The single bar for 0 or less needs no cap, as
    // the enclosing test guarantees room for one.
    remainingEnergyBars += value <= 0 ? 1 : std::min(value, room);
  }
  StoreCount();
}

void EnergyTimer::SetEnergyTimer() {
  // While there is room, an expired period still owes a bar, so restarting it here would lose that
  // bar.
  if (remainingEnergyBars < totalEnergyBars) return;
  Timer();
  if (secondsLeft < 0.0f) ResetTimer();
}

void EnergyTimer::ReduceEnergy() {
  // The count stops at 0, so spending from an empty stock changes nothing.
  if (remainingEnergyBars > 0) --remainingEnergyBars;
  StoreCount();
}

// Every whole period since the period start paid a bar while the game was closed, up to
// the maximum; the period then runs on from the last of them, so the part of a period
// already waited is kept.
void EnergyTimer::EnergyBarsOnGameStop() {
  if (!IsEnergyBarLeft()) return;
  const uint64_t now = platform::WallClock::NowTicks();
  ClampFutureStart(now);
  // For example, 120 seconds away with a 50-second period gives 2 periods; two bars are paid, the
  // start moves on by 100 seconds and 20 seconds of waiting remain.
  const uint64_t periods = (now - lastChestOpenned) / PeriodTicks();
  if (periods == 0) return;
  // Not negative, thanks to the room check at the top, so the cast to unsigned cannot wrap.
  const auto room = static_cast<uint64_t>(totalEnergyBars - remainingEnergyBars);
  const uint64_t paid = std::min(periods, room);
  remainingEnergyBars += static_cast<int32_t>(paid);
  // Only paid periods are added, and `paid` is at most `periods`, so the start cannot pass `now`.
  lastChestOpenned += paid * PeriodTicks();
  Save().state.lastChestOpenned = lastChestOpenned;
  StoreCount();
}

void EnergyTimer::SetGameExitTime() {
  Save().state.gameExitTime = secondsLeft;
  Save().Save();
}

void EnergyTimer::GetGameExitTime() { gameExitTime = Save().state.gameExitTime; }

void EnergyTimer::SetRemainEnergyBars(int32_t amount) { remainingEnergyBars = std::min(amount, totalEnergyBars); }

uint64_t EnergyTimer::PeriodTicks() const {
  // The default 50,000 ms gives 500,000,000 ticks. The floor of 1 keeps the division in
  // EnergyBarsOnGameStop from dividing by zero when the period is under a millisecond.
  return std::max<uint64_t>(1, static_cast<uint64_t>(energyFillTime) * kTicksPerMillisecond);
}

void EnergyTimer::StoreCount() {
  Save().state.remainingEnergyBars = remainingEnergyBars;
  Save().Save();
}
