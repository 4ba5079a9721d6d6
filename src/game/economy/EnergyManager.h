#pragma once

#include <vector>

#include "engine/core/Reflection.h"
#include "game/core/Singleton.h"
#include "game/economy/EnergyTimer.h"

class Button;
class Text;

// The menu's energy: drives the timer every frame, shows the countdown and one
// indicator per bar, and offers the top-up buttons only while there is room for a bar.
// Play spends a bar through SetEnergyTimer; supplies and rewarded videos credit bars.
class EnergyManager : public Singleton<EnergyManager> {
 public:
  Ref<Text> timerText;
  Ref<Entity> fillBarTransform;  // its children, in order, are the bar indicators
  Ref<Button> rewardedVideoButton;
  Ref<Button> addEnergyButton;
  std::vector<Ref<Entity>> totalFillBars;
  EnergyTimer energyTimer;

  static void Reflect(TypeBuilder<EnergyManager>& t);
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;

  void AddEnergy(int32_t value);
  // Spends one bar on Play (nothing when there is none; the mission starts anyway).
  void SetEnergyTimer();
  void SetFillBars();
  void BarsStatus(bool isShow);
  void GrabFillBars();
  void SetRewardedButton();
  void SetAddEnergyButton();
  // The bars the player has now, from the loaded record even before the first frame.
  int32_t RemainingBars();

 private:
  // The start-up sequence, run once: on the first frame, or earlier when another
  // manager spends or credits before it (so a count never comes from an unloaded timer).
  void StartUp();
  void ShowCountdown();
  bool started_ = false;
};
