#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Reflection.h"

// The energy stock and its regeneration countdown on the device's wall clock. Holds
// the arithmetic; the menu's EnergyManager drives it every frame. The bar count and
// the start of the running period live in the player record, so both outlast a restart.
struct EnergyTimer {
  float energyFillTime = 50000.0f;  // one regeneration period, milliseconds
  int32_t totalEnergyBars = 8;
  int32_t remainingEnergyBars = 0;
  uint64_t lastChestOpenned = 0;  // start of the running period, wall-clock ticks of 100 ns
  float secondsLeft = 0.0f;       // negative once the period has run out
  float gameExitTime = 0.0f;      // secondsLeft when the game last quit
  float gameStartTime = 0.0f;     // secondsLeft as of the last countdown

  static void Reflect(TypeBuilder<EnergyTimer>& t);

  // Start-up: loads the stock from the record (a first run fills it), credits the
  // periods that ran out while the game was closed and restarts an expired period.
  void InitEnergyTimer();
  void Timer();
  std::string EneryTimerText();
  bool IsEnergyTimerFinished();
  // Whether there is room for another bar.
  bool IsEnergyBarLeft() const { return remainingEnergyBars < totalEnergyBars; }
  void ResetTimer();
  // Credits `value` bars (one when `value` is 0 or less), never past the maximum.
  void AddEnergyBar(int32_t value);
  // Restarts a period that ran out while the stock was full.
  void SetEnergyTimer();
  void ReduceEnergy();
  void EnergyBarsOnGameStop();
  void SetGameExitTime();
  void GetGameExitTime();
  int32_t RemainingEnergyBars() const { return remainingEnergyBars; }
  int32_t TotalEnergyBars() const { return totalEnergyBars; }
  // Sets the in-memory count, at most the maximum; the record is left alone.
  void SetRemainEnergyBars(int32_t amount);

 private:
  uint64_t PeriodTicks() const;
  // A period start later than now (the clock was set back) would pay a bar at once or,
  // held as it is, lock regeneration until the clock catches up: it restarts now instead.
  void ClampFutureStart(uint64_t now);
  void StoreCount();
};
