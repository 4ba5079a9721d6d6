#pragma once

#include <cstdint>

#include "engine/core/Reflection.h"

// The player record: everything the player owns or has reached that has no
// preference key of its own. Stored as one XML text under "save"; the field order
// is the element order of that text, and the names are stored data.
struct SaveState {
  int32_t golds = 0;
  int32_t cash = 0;
  int32_t unlockedMap = 1;  // bit set, bit i for map i
  int32_t selectedMap = 0;
  int32_t selectedLevel = 0;
  int32_t ownedPrimaryWeapon = 0;  // bit set, bit i for weapon i
  int32_t selectedPrimaryWeapon = 0;
  int32_t ownedSecondaryWeapon = 0;  // bit set, bit i for weapon i
  int32_t selectedSecondaryWeapon = 0;
  float sniperActualZoom = 0.0f;
  float rifleActualZoom = 0.0f;
  int32_t radarCells = 3;
  int32_t spankyBars = 3;
  bool isExtraMissionSelected = false;
  bool isTrailMissionSelected = false;
  bool isTrailMissionCompleted = false;
  bool isFirstTimeTrialMission = true;
  bool isSuperZombieMissionSelected = false;
  bool isCompainMissionSelected = false;
  int32_t currentExtraScene = 0;
  int32_t currentTrailScene = 0;
  int32_t trailMissionSelectedWeapon = 0;
  uint64_t lastChestOpenned = 0;  // local wall-clock ticks of 100 ns
  int32_t remainingEnergyBars = 0;
  float gameExitTime = 0.0f;
  int32_t currentRank = 1;
  float currentXP = 0.0f;
  float previousXP = 0.0f;
  float sensitivityMultiplyer = 0.06f;
  bool IsSoundOn = true;
  bool IsMusicOn = true;
  int32_t secreteBoxReward = 0;
  bool isPlayingFirstTime = true;
  bool isMapSelectedFirstTime = false;
  int32_t gameLoadTime = 0;

  // The one list of the record's fields, in order: `visit(name, member)` for each.
  // Both the reflection and the XML form are built from it.
  template <class Visit>
  static void VisitFields(Visit&& visit) {
    visit("golds", &SaveState::golds);
    visit("cash", &SaveState::cash);
    visit("unlockedMap", &SaveState::unlockedMap);
    visit("selectedMap", &SaveState::selectedMap);
    visit("selectedLevel", &SaveState::selectedLevel);
    visit("ownedPrimaryWeapon", &SaveState::ownedPrimaryWeapon);
    visit("selectedPrimaryWeapon", &SaveState::selectedPrimaryWeapon);
    visit("ownedSecondaryWeapon", &SaveState::ownedSecondaryWeapon);
    visit("selectedSecondaryWeapon", &SaveState::selectedSecondaryWeapon);
    visit("sniperActualZoom", &SaveState::sniperActualZoom);
    visit("rifleActualZoom", &SaveState::rifleActualZoom);
    visit("radarCells", &SaveState::radarCells);
    visit("spankyBars", &SaveState::spankyBars);
    visit("isExtraMissionSelected", &SaveState::isExtraMissionSelected);
    visit("isTrailMissionSelected", &SaveState::isTrailMissionSelected);
    visit("isTrailMissionCompleted", &SaveState::isTrailMissionCompleted);
    visit("isFirstTimeTrialMission", &SaveState::isFirstTimeTrialMission);
    visit("isSuperZombieMissionSelected", &SaveState::isSuperZombieMissionSelected);
    visit("isCompainMissionSelected", &SaveState::isCompainMissionSelected);
    visit("currentExtraScene", &SaveState::currentExtraScene);
    visit("currentTrailScene", &SaveState::currentTrailScene);
    visit("trailMissionSelectedWeapon", &SaveState::trailMissionSelectedWeapon);
    visit("lastChestOpenned", &SaveState::lastChestOpenned);
    visit("remainingEnergyBars", &SaveState::remainingEnergyBars);
    visit("gameExitTime", &SaveState::gameExitTime);
    visit("currentRank", &SaveState::currentRank);
    visit("currentXP", &SaveState::currentXP);
    visit("previousXP", &SaveState::previousXP);
    visit("sensitivityMultiplyer", &SaveState::sensitivityMultiplyer);
    visit("IsSoundOn", &SaveState::IsSoundOn);
    visit("IsMusicOn", &SaveState::IsMusicOn);
    visit("secreteBoxReward", &SaveState::secreteBoxReward);
    visit("isPlayingFirstTime", &SaveState::isPlayingFirstTime);
    visit("isMapSelectedFirstTime", &SaveState::isMapSelectedFirstTime);
    visit("gameLoadTime", &SaveState::gameLoadTime);
  }

  static void Reflect(TypeBuilder<SaveState>& t) {
    VisitFields([&t](const char* name, auto member) { t.Field(name, member); });
  }
};
