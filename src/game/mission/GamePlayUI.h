#pragma once

#include <string>

#include "engine/core/Reflection.h"

class Button;
class Canvas;
class Text;

// The mission's panels and texts, held by the mission controller and configured with it
// in the scene. The four main panels (game play, complete, failed, paused) are shown one
// at a time by switching the canvas component on each panel's entity; the entities stay
// active. Every reference is optional: an operation skips what is not set.
struct GamePlayUI {
  Ref<Entity> LevelCompleteCanvas;
  Ref<Entity> LevelFailedCanvas;
  Ref<Entity> LevelPausedCanvas;
  Ref<Entity> GamePlayCanvas;
  Ref<Entity> radarErrorPanel;
  Ref<Text> bulletCounterText;
  Ref<Canvas> campaignCompletedGUI;
  Ref<Entity> scopeButton;
  Ref<Button> levelRestartButton;
  Ref<Text> totalRewardText;
  Ref<Text> sceretBox;
  Ref<Text> levelCompleteZombieCounter;
  Ref<Text> zombieHeadshotText;
  Ref<Text> missionObjectiveText;
  Ref<Text> radarSkillText;
  Ref<Text> zombieCounterText;
  Ref<Text> humanCounterText;
  Ref<Text> levelFailedReasonText;
  Ref<Button> rewardedAdButton;

  static void Reflect(TypeBuilder<GamePlayUI>& t);

  void ActivateGamePlayCanvas(bool status);
  void ActivateLevelPause();
  void ActivateLevelComplete(int totalZombieKilled, int sceretBoxReward, int totalHeadShots,
                             const std::string& missionObjective, int totalCash);
  // Shows nothing once the mission has been completed.
  void ActivateLevelFailed(const std::string& levelFailedReason, bool isTrailWeaponLevel);
  void SetCampaignCompletedGUI(bool isShow);
  void SetScopeButton(bool isShow);
  void SetRewardedAdButton(bool status);
  // Freezes the world while the panel is up and runs it at time scale 1 when it goes.
  void SetRadarErrorPanel(bool isShow);
  void SetZombieCounterText(int value);
  void SetHumanCounterText(int value);
  void SetSkillText(Text* text, int value);
  void SetText(Text* text, int value);
  void SetRewardedVideoReward(int value);
  void SetBulletText(const std::string& currentBullets, const std::string& bulletsInMagzine);
  void SetZombieKilledCounter(int value, const std::string& titleToShow);
  void SetCashText(int value, const std::string& titleToShow);
  void SetMissionObjective(const std::string& text);

 private:
  // The four main panels: `shown` on (when set), the others off, the campaign panel off.
  void ShowOnly(Entity* shown);
};
