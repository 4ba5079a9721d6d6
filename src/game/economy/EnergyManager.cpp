/*
 * Connects the energy timer to the menu: each frame it refreshes the countdown, pays a bar for an
 * expired period and updates the top-up buttons. Methods that read or change the stock from
 * outside go through StartUp first, so they work on the loaded record whatever order the
 * components start in. EnergyTimer owns the count; the indicators show it only after SetFillBars
 * has been called.
 */
#include "game/economy/EnergyManager.h"

#include "engine/core/Entity.h"
#include "engine/core/FieldCodecs.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"

void EnergyManager::Reflect(TypeBuilder<EnergyManager>& t) {
  t.Field("timerText", &EnergyManager::timerText)
      .Field("fillBarTransform", &EnergyManager::fillBarTransform)
      .Field("rewardedVideoButton", &EnergyManager::rewardedVideoButton)
      .Field("addEnergyButton", &EnergyManager::addEnergyButton)
      .Field("energyTimer", &EnergyManager::energyTimer)
      .Operation("AddEnergy", &EnergyManager::AddEnergy)
      .Operation("SetEnergyTimer", &EnergyManager::SetEnergyTimer)
      .Operation("SetFillBars", &EnergyManager::SetFillBars);
}

void EnergyManager::Start() { StartUp(); }

void EnergyManager::StartUp() {
  if (started_) return;
  // Set before the work, because SetFillBars calls StartUp again and would otherwise recurse
  // without end.
  started_ = true;
  energyTimer.InitEnergyTimer();
  GrabFillBars();
  SetFillBars();
}

void EnergyManager::Update() {
  ShowCountdown();
  // ShowCountdown has just refreshed `secondsLeft`. A full stock is left out, so its expired
  // period pays nothing.
  if (energyTimer.secondsLeft < 0.0f && energyTimer.IsEnergyBarLeft()) {
    energyTimer.ResetTimer();
    // An argument of 0 credits one bar.
    AddEnergy(0);
    SetFillBars();
  }
  SetRewardedButton();
  SetAddEnergyButton();
}

// A full stock has nothing to count down to.
void EnergyManager::ShowCountdown() {
  // The first call gives the text a current value. EneryTimerText then removes whole hours from
  // `secondsLeft`, so the second call restores the full remainder for the expiry check in Update
  // and for the exit time.
  energyTimer.Timer();
  const std::string text = energyTimer.IsEnergyBarLeft() ? energyTimer.EneryTimerText() : "FULL";
  if (timerText) timerText->SetText(text);
  energyTimer.Timer();
}

void EnergyManager::OnApplicationQuit() {
  // A timer that never loaded would overwrite the saved exit time with its default.
  if (started_) energyTimer.SetGameExitTime();
}

void EnergyManager::AddEnergy(int32_t value) {
  // Loading comes first: otherwise the credit would be added to the default count of 0 and stored
  // over the player's real one.
  StartUp();
  energyTimer.AddEnergyBar(value);
}

void EnergyManager::SetEnergyTimer() {
  StartUp();
  // Must precede ReduceEnergy, since it acts only on a full stock. In the other order a period
  // that expired while the stock was full would stay expired, and the next Update would give the
  // spent bar straight back.
  energyTimer.SetEnergyTimer();
  energyTimer.ReduceEnergy();
  SetFillBars();
}

int32_t EnergyManager::RemainingBars() {
  StartUp();
  return energyTimer.RemainingEnergyBars();
}

void EnergyManager::SetFillBars() {
  StartUp();
  if (!fillBarTransform) return;  // no indicators to show (logged when they were looked for)
  if (static_cast<int32_t>(totalFillBars.size()) < energyTimer.RemainingEnergyBars()) {
    Log::Error("Energy Bars and Energy fill bars are not equal");
    Debug::Break();
    SaveManager::Instance().state.remainingEnergyBars = energyTimer.TotalEnergyBars();
  }
  BarsStatus(true);
}

void EnergyManager::BarsStatus(bool isShow) {
  for (size_t i = 0; i < totalFillBars.size(); ++i) {
    if (!totalFillBars[i]) continue;
    // The first indicators are lit: with 3 bars, indexes 0 to 2 are active and the rest hidden.
    totalFillBars[i]->SetActive(isShow && static_cast<int32_t>(i) < energyTimer.RemainingEnergyBars());
  }
}

void EnergyManager::GrabFillBars() {
  if (!fillBarTransform) {
    Log::Error("Fill bar transform not found!");
    Debug::Break();
    return;
  }
  totalFillBars.clear();
  for (Entity* bar : fillBarTransform->children()) {
    totalFillBars.emplace_back(bar);
    // Hidden until SetFillBars lights as many as the stock holds.
    bar->SetActive(false);
  }
}

void EnergyManager::SetRewardedButton() {
  if (rewardedVideoButton && !energyTimer.IsEnergyBarLeft()) rewardedVideoButton->entity().SetActive(false);
}

void EnergyManager::SetAddEnergyButton() {
  if (addEnergyButton) addEnergyButton->interactable = energyTimer.IsEnergyBarLeft();
}
